/*
 * Plays sounds for the application through one shared instance: recorded word voices, built-in
 * system sounds, and in-place changes to a wave file's rate. A word's voice file is copied by
 * ModuleCrpt to a temporary wave under the data path, played the requested number of times with a
 * pause after each, then deleted. The reading flag keeps a second word from starting while one is
 * being read. InstallWordReader routes ModuleDB2's word-reading callback to this instance.
 */
#include "media/ClassPlaySound.h"

#include "core/FlagGuard.h"
#include "core/ModuleAPI.h"
#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"
#include "core/Resources.h"
#include "model/ModuleDB2.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

using namespace ModulePubFunc;

namespace {

// Rounds to the nearest integer, a tie to the even one.
qint64 RoundHalfEven(double value) {
    // std::nearbyint follows the current floating-point rounding mode, and only the default
    // to-nearest mode gives the tie-to-even result.
    return static_cast<qint64>(std::nearbyint(value));
}

} // namespace

ClassPlaySound& ClassPlaySound::Instance() {
    // Created on the first call and shared by every caller after it.
    static ClassPlaySound player;
    return player;
}

void ClassPlaySound::InstallWordReader() {
    ModuleDB2::WordReader = [](const QString& key, qint16 times, bool async) {
        Instance().ReadEnglishWord(key, times, async);
    };
}

void ClassPlaySound::ReportMissingVoice() {
    ModuleAPI::MsgBox(QStringLiteral("找不到单词的语音材料！"), Platform::Buttons::Ok, Platform::Icon::Information);
    // Answering Yes stops both boxes for later words, which then go through the reading loop
    // silently.
    if (ModuleAPI::MsgBox(QStringLiteral("以后不再提示找不到单词的语音材料吗？"), Platform::Buttons::YesNo,
                          Platform::Icon::Information,
                          QStringLiteral("找不到单词的语音材料")) == Platform::Answer::Yes)
        bWarnNoVoice = false;
}

void ClassPlaySound::ReadEnglishWord(const QString& english, qint32 nReadtime, bool& bAsync) {
    // While a word is being read, a further call returns at once.
    if (reading)
        return;
    FlagGuard guard(reading);
    const QString key = WordKey(english);
    const QString temp = DataPaths::DataPath(QStringLiteral("/tmp/") + key + QStringLiteral(".wav"));
    if (!key.isEmpty() && FileExists(DataPaths::VoicePath(key))) {
        // Any earlier temporary copy is deleted first, so a failed copy leaves no stale file to
        // play.
        DeleteFileIfExists(temp);
        ModuleCrpt::CrptFileCopy(DataPaths::VoicePath(key), temp);
    }
    const bool found = FileExists(temp);
    if (!found && bWarnNoVoice) {
        ReportMissingVoice();
        return;
    }
    Platform& platform = ModuleAPI::ThePlatform();
    // Each repetition is followed by a pause of ReadingPauseMs; without a file, only the pauses
    // happen.
    for (qint32 i = 0; i < nReadtime; ++i) {
        if (found)
            platform.PlayWaveFile(ResolvePath(temp), !bAsync);
        platform.Sleep(ReadingPauseMs);
    }
    DeleteFileIfExists(temp);
}

void ClassPlaySound::PlaySysSound(qint32 soundType) {
    InitResources();
    // Built-in sounds are resources named by their number: 3 plays :/sounds/3.wav. InitResources
    // runs first so that they are registered.
    QFile sound(QStringLiteral(":/sounds/%1.wav").arg(soundType));
    if (sound.open(QIODevice::ReadOnly))
        ModuleAPI::ThePlatform().PlayWaveData(sound.readAll(), true);
}

void ClassPlaySound::SuceessSound() {
    PlaySysSound(SuccessSoundId);
}

void ClassPlaySound::FailedSound() {
    PlaySysSound(FailedSoundId);
}

void ClassPlaySound::PlaySelectionSound(qint32 iType) {
    // Every selection plays the same sound, whatever its type.
    Q_UNUSED(iType);
    PlaySysSound(SelectionSoundId);
}

void ClassPlaySound::EZPlayWordSound(const QString& wavFile, bool& bAsync) {
    if (reading)
        return;
    FlagGuard guard(reading);
    // Plays an existing temporary file only; unlike ReadEnglishWord, nothing is copied or deleted.
    const QString path = DataPaths::DataPath(QStringLiteral("/tmp/") + CleanText(wavFile) + QStringLiteral(".wav"));
    if (FileExists(path))
        ModuleAPI::ThePlatform().PlayWaveFile(ResolvePath(path), !bAsync);
}

double ClassPlaySound::ChangePlaySpeed(const QString& fileName, double factor) {
    QFile file(ResolvePath(fileName));
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    QByteArray header = file.read(44);
    // Only the 44-byte canonical header is read, and the file must begin RIFF with WAVE at offset
    // 8.
    if (header.size() < 44 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return 0;
    const auto channels = qFromLittleEndian<quint16>(header.constData() + 22);
    const auto bits = qFromLittleEndian<quint16>(header.constData() + 34);
    const auto rate = qFromLittleEndian<quint32>(header.constData() + 24);
    // At 22050 Hz mono 16-bit with factor 1.25, the rate 27562.5 rounds to 27562 and the byte rate
    // to 27562 × 16 / 8 = 55124.
    const qint64 newRate = RoundHalfEven(rate * factor);
    const auto blockBits = static_cast<qint16>(channels * bits);
    const qint64 newByteRate = RoundHalfEven(static_cast<double>(newRate) * blockBits / 8.0);
    char fields[8];
    qToLittleEndian<quint32>(static_cast<quint32>(newRate), fields);
    qToLittleEndian<quint32>(static_cast<quint32>(newByteRate), fields + 4);
    // The rate at 24 and the byte rate at 28 are overwritten in place; the samples stay as they
    // are, so players take them at the new rate.
    file.seek(24);
    file.write(fields, sizeof fields);
    return 0;
}
