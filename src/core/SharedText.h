#pragma once

#include <QString>
#include <QStringView>

// One text whose parts are handed out as QStrings sharing its storage instead of copies. A data
// file of tens of thousands of short fields loads mostly in allocating and copying them; parts
// share one reference-counted buffer, so they stay valid however long they are kept.
class SharedText {
public:
    explicit SharedText(QString text);

    QStringView View() const;

    // The characters of piece (a view into View()) as a QString sharing the storage. Parts are
    // taken front to back with at least one character between them: the character after a part,
    // which the caller must be done reading, becomes its terminating '\0'. Any other piece is
    // copied.
    QString Part(QStringView piece);

private:
    QString text;
    char16_t* chars;        // written through only at positions no part covers
    qsizetype nextFree = 0; // the first position a part may start at
};
