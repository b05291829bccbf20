#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What an update may not take away from a family: a word the courses or a learner's word status
// use that the dictionaries know, and the scores of a unit. Files are keyed by their path in the
// installation in lower case; a file the update leaves alone is the same in before and after.
namespace UpdateSafety {

extern const QString SystemDictionary; // "dat/stddic.dic"
extern const QString UserDictionary;   // "dat/usrdic.dic"
extern const QString WordBank;         // "usrdat/wordbank.cik"

// Why the files of after would harm, one line a word or unit; empty when they would not.
// statusKeys: the words the learners' word status files hold.
QStringList Harms(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after,
                  const QSet<QString>& statusKeys);
// The word keys of the word status files (usrdat/WordStatus-*.wst) in these folders.
QSet<QString> StatusKeys(const QStringList& folders);

} // namespace UpdateSafety
