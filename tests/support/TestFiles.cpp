/*
 * Supplies test data: scrambled bytes, fixture text, a dictionary with one extra zebra entry, a
 * short scrambled recording, and listings of a folder's contents. Fixtures are read from the
 * PELLIMOR_FIXTURES folder, and a missing fixture reads as empty text.
 */
#include "support/TestFiles.h"

#include "core/ModuleCrpt.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace TestFiles {

QByteArray Scrambled(QByteArray bytes) {
    ModuleCrpt::Scramble(bytes);
    return bytes;
}

QString FixtureText(const char* name) {
    QFile file(QStringLiteral(PELLIMOR_FIXTURES "/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray GoodDictionary() {
    // The fixture is trimmed before the zebra line is appended, so no blank line ends up between
    // them.
    return ModuleCrpt::DataBytesOf(FixtureText("stddic.txt").trimmed() +
                                       QStringLiteral("\nzebra # ZEBRA # 斑马 # / ˈziːbrə /"),
                                   false);
}

QByteArray GoodRecording() {
    QByteArray wave = QByteArray::fromHex("52494646" "2c000000" "57415645" "666d7420" "10000000" "0100" "0100"
                                          "401f0000" "803e0000" "0200" "1000" "64617461" "08000000");
    wave.append(8, '\0');
    return Scrambled(wave);
}

QStringList SavedFiles(const QString& usrdat) {
    QStringList files = QDir(usrdat).entryList(QDir::Files);
    // History- files are left out and the rest sorted, so two lists compare equal regardless of
    // history files or listing order.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& name) { return name.startsWith(QLatin1String("History-")); }),
                files.end());
    files.sort();
    return files;
}

QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Keys are full paths and folders map to the marker "folder", so two snapshots differ when
        // a file's bytes change or an entry is added or removed.
        files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("folder");
    }
    return files;
}

} // namespace TestFiles
