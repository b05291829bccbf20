#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Files the tests make and compare.
namespace TestFiles {

QByteArray Scrambled(QByteArray bytes);
// The UTF-8 text of a file of tests/fixtures.
QString FixtureText(const char* name);
// The fixture system dictionary with one more word (zebra, 斑马), as stored: it reads cleanly.
QByteArray GoodDictionary();
// A PCM wave of four silent samples, as recordings are stored.
QByteArray GoodRecording();
// The files of a learner's folder that saving writes, sorted: all but the answer history and its
// snapshot, which play appends to.
QStringList SavedFiles(const QString& usrdat);
// Every file and folder under a folder, with the bytes of each file.
QMap<QString, QByteArray> Snapshot(const QString& folder);

} // namespace TestFiles
