#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

class ClassDBdictionary;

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

// The words of a system dictionary file's bytes; false when they do not read as one.
bool ReadSystemDictionary(const QByteArray& bytes, ClassDBdictionary& dictionary);
// The keys of the words a user dictionary file's bytes hold.
QSet<QString> UserDictionaryKeys(const QByteArray& bytes);

} // namespace DownloadedFile
