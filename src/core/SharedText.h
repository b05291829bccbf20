#pragma once

#include <QString>
#include <QStringView>

// One text whose parts are handed out as QStrings sharing its storage instead of copies. A data
// file of tens of thousands of short fields loads mostly in allocating and copying them; parts
// share one reference-counted buffer, so they stay valid however long they are kept.
//
// A QString over part of another's buffer is made through QString's data pointer, which Qt does
// not document: sharing is compiled in only for the Qt versions it was checked with, and on any
// other version every part is a copy (correct, only slower). SharedTextTest fails then, as a
// reminder to check the data pointer of the new version and widen the range.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define PELLIMOR_SHARED_TEXT_SHARES 1
#else
#define PELLIMOR_SHARED_TEXT_SHARES 0
#endif

class SharedText {
public:
    static constexpr bool SharesStorage = PELLIMOR_SHARED_TEXT_SHARES;

    explicit SharedText(QString text);

    QStringView View() const;

    // The characters of piece (a view into View()) as a QString sharing the storage. Parts are
    // taken front to back with at least one character between them: the character after a part,
    // which the caller must be done reading, becomes its terminating '\0'. Any other piece is
    // copied, and so is every piece where sharing is not compiled in.
    QString Part(QStringView piece);

private:
    QString text;
    char16_t* chars;        // written through only at positions no part covers
    qsizetype nextFree = 0; // the first position a part may start at
};
