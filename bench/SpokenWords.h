#pragma once

#include "ContentSource.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Words of the default content for the listening measurements, sampled evenly so that every run
// takes the same ones.
class SpokenWords {
public:
    struct InUnit {
        QString word;
        QStringList unit; // every word of its unit, the word itself included
    };

    // Loads content/; aborts the benchmark run when it cannot.
    SpokenWords();

    QStringList Dictionary(int count) const;
    QVector<InUnit> UnitWords(int count) const;

private:
    ContentSource content;
};
