#pragma once

#include <QString>

// Transcriptions in IPA from espeak-ng, with the stress mark before its syllable as the
// dictionary writes it ("kəmˈpjuːtə", where espeak-ng writes "kəmpjˈuːtə").
class Transcriber {
public:
    enum class Accent { British, American };

    // False when espeak-ng cannot start (no voice data installed).
    static bool Available();
    // The transcription of a word or phrase, words separated by a space; "" when none.
    static QString Ipa(const QString& text, Accent accent);
    // Moves each stress mark from before its vowel to before the syllable's onset: the longest
    // run of consonants before the vowel that can begin an English syllable.
    static QString StressBeforeSyllable(const QString& ipa);
};
