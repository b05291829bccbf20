#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Files the tests make and compare.
namespace TestFiles {

QByteArray Scrambled(QByteArray bytes);
// The UTF-8 text of a file of tests/fixtures.
QString FixtureText(const char* name);
// The fixture system dictionary with one more word (zebra, 斑马), as stored: it reads cleanly.
QByteArray GoodDictionary();
// A PCM wave of four silent samples, as recordings are stored.
QByteArray GoodRecording();
// Every file and folder under a folder, with the bytes of each file.
QMap<QString, QByteArray> Snapshot(const QString& folder);

} // namespace TestFiles
