#pragma once

#include "ContentSource.h"

#include <QString>

class CWordBank;

// Writes a complete installation folder from the authored content: dictionaries, word bank,
// recordings, pictures, samples and help. A learner's existing files in usrdat are kept.
class InstallationBuilder {
public:
    InstallationBuilder(const ContentSource& content, const QString& installFolder)
        : content(content), folder(installFolder) {}

    // Returns false with a message on standard error when something could not be written.
    bool Build();

private:
    bool MakeFolders() const;
    bool WriteSystemDictionary() const;
    bool WriteUserDictionary() const;
    bool WriteWordBank() const;
    bool BuildCourses(CWordBank& bank) const;
    bool LearnerBankHoldsACourse(bool& holds) const;
    bool WriteSamples() const;
    bool WriteHelp() const;
    QString Path(const QString& relative) const { return folder + QLatin1Char('/') + relative; }

    const ContentSource& content;
    QString folder;
};
