#pragma once

#include <QString>
#include <QStringList>

// Makes the recording of every word into an installation folder, in the recordings' voice,
// scrambled like every data file.
class VoiceMaker {
public:
    explicit VoiceMaker(const QString& installFolder) : folder(installFolder) {}

    // Records every word that has no recording yet; returns the number of failures.
    int MakeVoices(const QStringList& writtenForms);

private:
    QString folder;
};
