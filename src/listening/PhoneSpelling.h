#pragma once

#include <QString>

// Spells an IPA transcription in the recogniser's phone set (the CMU dictionary's ARPAbet
// phones), for words the recogniser's dictionary does not hold.
class PhoneSpelling {
public:
    // "həˈləʊ" → "HH AH L OW"; "" when nothing in it is a sound.
    static QString FromIpa(const QString& ipa);
};
