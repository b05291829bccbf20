#pragma once

#include <QString>

// The update check of the online service; for now the local version of the installed data.
class ClassUpdate {
public:
    // The first line of dat/update.dat, cleaned, or "12.0" when it cannot be read.
    static QString GetLocalVersion();
};
