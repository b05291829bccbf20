#pragma once

#include <QString>

// Source files are UTF-8: U("苹果") is the QString the program would hold.
inline QString U(const char* text) {
    return QString::fromUtf8(text);
}
