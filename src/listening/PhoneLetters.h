#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Which letters of a written word spell each of its phones (ARPAbet, as the recogniser spells
// it): "three", "TH R IY" → "th", "r", "ee". Silent letters join no phone.
class PhoneLetters {
public:
    struct Span {
        int first = 0; // index of the first letter in the written word
        int count = 0; // 0 when the phone has no letter of its own (the s of "x")
    };
    // One span per phone; empty when the phones cannot be laid over the letters.
    static QVector<Span> Align(const QString& written, const QStringList& phones);
};
