#pragma once

#include "support/QtPrint.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throwaway installation folder with the standard sub-folders, set as the program's own.
class TempInstall {
public:
    TempInstall();
    ~TempInstall();

    QString Path(const QString& relative) const;
    void MakeFolder(const QString& relative) const;
    void WriteBytes(const QString& relative, const QByteArray& bytes) const;
    QByteArray ReadBytes(const QString& relative) const;
    // Writes UTF-8 source text as a data file: GB18030, scrambled unless the name ends in ".txt".
    void WriteData(const QString& relative, const QString& text) const;

    // Installs a UTF-8 fixture of tests/fixtures as a data file of the installation.
    void InstallFixture(const QString& fixture, const QString& relative) const;
    // Installs the fixture dictionaries and loads them as TheDictionary.
    void LoadFixtureDictionary() const;

    // Gives each word key a short recording in voice/ (scrambled PCM wave).
    void InstallVoices(const QStringList& keys) const;
    // Gives every word of TheDictionary such a recording.
    void InstallDictionaryVoices() const;
    // The plain text of a word bank of many courses (4 textbooks × 6 units of fixture words).
    static QString LargeWordBank(int courses);
    // The fixture dictionaries and word bank loaded, the three learners made and the first signed
    // in with the given ID; whether the word bank loaded.
    bool LoadFixtureBank(qint16 learnerId) const;
    // Creates the three learners and signs in the first, with the given ID.
    void SignInLearner(qint16 id) const;

private:
    QTemporaryDir dir;
};
