#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A scratch installation folder for one fuzz target: the program's paths point into it, and
// inputs are written into it as the files the readers expect.
class FuzzInstall {
public:
    FuzzInstall();

    QString Path(const QString& relative) const;
    // Writes the input as a data file: scrambled unless the name ends in ".txt", so that the
    // fuzzer works on the plain text the parsers see.
    void WriteData(const QString& relative, const QByteArray& plain) const;
    // Writes the bytes as they are; a folder that takes no file ends the run.
    void WriteRaw(const QString& relative, const QByteArray& bytes) const;
    // A small system dictionary and signed-in learner for the targets that need words.
    void LoadSmallDictionary() const;
    // Learner 1's answer history as text: four answers to three words.
    static QByteArray SmallHistory();
    void WriteSmallHistory() const;
    // Resets the program-wide state between inputs.
    void Reset() const;

private:
    QTemporaryDir dir;
};

// The target's one scratch folder, made on first use.
FuzzInstall& TheFuzzInstall();
