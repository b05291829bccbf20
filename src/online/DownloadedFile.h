#pragma once

#include <QByteArray>
#include <QString>

// What a downloaded file becomes in the installation, judged by its kind before it replaces
// anything: a dictionary or word bank must read cleanly with the program's own readers and hold
// a word or a course, a recording or picture must decode, anything else must have content. The
// family's own files are merged, never replaced: the user dictionary only gains words it lacks,
// and the word bank takes the standard courses with the learner's content and scores kept.
namespace DownloadedFile {

struct Outcome {
    bool usable = false;
    QByteArray bytes; // what to write; the current bytes when nothing changes
    QString why;      // why it is not usable
};

// relative: the file's path in the installation; current: the bytes it would replace (empty
// when there is none).
Outcome Prepare(const QString& relative, const QByteArray& downloaded, const QByteArray& current);

} // namespace DownloadedFile
