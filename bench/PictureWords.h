#pragma once

#include "model/ClassUnit.h"

#include <QSize>
#include <QStringList>

// Words of the default installation that have a picture, as the current unit.
class PictureWords {
public:
    explicit PictureWords(int count);
    // Made once per count; the last one asked for is the current unit.
    static PictureWords& Of(int count);

    ClassUnit unit;
    QStringList pictures;
};

// Reads, decodes and scales each picture, as a card does, and nothing else.
void DecodeAndScale(const QStringList& pictures, const QSize& size);
