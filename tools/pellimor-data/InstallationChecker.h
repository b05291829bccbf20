#pragma once

#include "core/LoadResult.h"

#include <QString>
#include <QStringList>

class ClassUnit;

// Loads an installation folder as the program does and counts what a learner would miss.
class InstallationChecker {
public:
    struct Figures {
        qint32 words = 0;
        qint32 rejectedUserLines = 0;
        qint32 courses = 0, books = 0, units = 0, unitWords = 0;
        qint32 unplayableUnits = 0;
        qint32 unknownWords = 0;
        qint32 withoutRecording = 0;
        qint32 withoutPicture = 0;
        qint32 unspellable = 0; // words the read-along recogniser cannot be told how to hear
        qint32 unitsSharingAPicture = 0;
        qint32 unitsSharingAMeaning = 0;
        qint32 damagedFiles = 0;
        QStringList problems;
    };

    explicit InstallationChecker(const QString& installFolder) : folder(installFolder) {}

    // False when the dictionary or the word bank cannot be loaded at all.
    bool Run(Figures& figures) const;
    static void Print(const Figures& figures);
    // A damaged file, a unit nobody can play, a word the dictionary does not know or a unit whose
    // words share a picture or a meaning makes the folder unusable.
    static bool IsUsable(const Figures& figures);

private:
    // Lists each fault of a file that did not load cleanly, with its line.
    static void Report(const LoadResult& result, Figures& figures);
    // The installation and the learner's folder, found as the program finds them from the folder
    // given: an installation, or a learner's own folder; false when there is no installation.
    bool FindFolders(Figures& figures) const;
    // Every learner's word status, answers and read-along stars.
    void CheckLearners(Figures& figures) const;
    void CheckMedia(Figures& figures) const;
    void CheckCourses(Figures& figures) const;
    // Words of one unit that show the same picture (files with the same bytes) or the same
    // meaning: a question over either has two right answers.
    static void CheckLookAlike(const QString& where, const ClassUnit& unit, Figures& figures);
    QString folder;
};
