#pragma once

#include "online/ConfinedFolder.h"

#include <QString>
#include <QStringList>

// The files the last update replaced, as they were, so that the update can be undone: one copy
// in usrdat/backup/update/ of the folder writes go to, with a list "copy <path>" (put the copy
// back) or "remove <path>" (the update made the file; the installation's shows again).
class UpdateBackup {
public:
    explicit UpdateBackup(const QString& writeRoot);

    // Before the first file of an update is replaced: the copy of the update before goes.
    bool Begin();
    // Keeps the file at this relative path as it is now; false when it cannot be kept.
    bool Keep(const QString& relative);
    // Puts back the files of the last update and forgets it; false when there is no update to
    // undo or a file cannot be put back. restored: the paths put back or removed.
    bool Undo(QStringList& restored);
    bool CanUndo() const;
    QString Folder() const;

private:
    bool WriteList() const;

    QString root;
    ConfinedFolder writes;
    QStringList entries;
};
