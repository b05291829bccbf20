#pragma once

#include <QString>

// The one sound player of the program: word recordings and the effect sounds of the games.
// Created on first use; it lives until the program ends.
class ClassPlaySound {
public:
    static constexpr int SuccessSoundId = 101;
    static constexpr int FailedSoundId = 102;
    static constexpr int SelectionSoundId = 104;
    // Pause after every reading of a word.
    static constexpr int ReadingPauseMs = 300;

    static ClassPlaySound& Instance();
    // Makes this player the one through which words read themselves aloud.
    static void InstallWordReader();

    double ReadSpeed = 1.0;

    void ReadEnglishWord(const QString& english, qint32 nReadtime, bool& bAsync);
    void PlaySysSound(qint32 soundType);
    void SuceessSound();
    void FailedSound();
    void PlaySelectionSound(qint32 iType);
    void EZPlayWordSound(const QString& wavFile, bool& bAsync);
    // Rewrites the rate fields of a wave file's header by a speed factor; returns 0. A file
    // shorter than a header, or not RIFF/WAVE, is left alone.
    double ChangePlaySpeed(const QString& fileName, double factor);

    bool bReading() const { return reading; }
    bool WarnsNoVoice() const { return bWarnNoVoice; }

private:
    ClassPlaySound() = default;
    // Tells that the recording is missing and offers to stop telling.
    void ReportMissingVoice();

    bool reading = false;
    bool bWarnNoVoice = true;
};
