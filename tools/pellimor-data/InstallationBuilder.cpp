/*
 * Builds a complete installation in the given folder from the authored content. Build points
 * DataPaths at the folder, creates the subfolders, then writes the system dictionary, the user
 * dictionary, the version file, the word bank, the samples and the help page, stopping at the
 * first writer that fails. It then loads the dictionary it has just written back through the
 * program's own model, and makes a recording for every word it knows and a picture for each
 * vocabulary entry. ModuleDB2::TheDictionary is a global that WriteWordBank sets only while it
 * builds the courses. Failures are reported on standard error through Report, which returns its
 * input so it can sit inside a boolean chain.
 */
#include "InstallationBuilder.h"

#include "PictureMaker.h"
#include "VoiceMaker.h"

#include "core/DataBackup.h"
#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace ModulePubFunc;

namespace {

// The same version string opens the system dictionary and fills dat/update.dat, so the two files
// agree.
const QString DataVersion = QStringLiteral("12.0");

// Prints only on failure and passes ok through unchanged, so callers can write "return
// Report(cond, what)".
bool Report(bool ok, const char* what) {
    if (!ok)
        std::fprintf(stderr, "pellimor-data: could not write %s\n", what);
    return ok;
}

} // namespace

bool InstallationBuilder::Build() {
    // AppPath is set before InitDataPaths is called; the writers below use DataPaths::StdDicPath,
    // DataPaths::UsrDicPath and CWordBank::FilePath() rather than Path().
    DataPaths::AppPath = folder;
    DataPaths::InitDataPaths();
    // The dictionaries are written before WriteWordBank because it loads the system dictionary in
    // order to place course words.
    if (!MakeFolders() || !WriteSystemDictionary() || !WriteUserDictionary() ||
        !Report(ModuleCrpt::WriteDataText(Path(QStringLiteral("dat/update.dat")), DataVersion), "dat/update.dat") ||
        !WriteWordBank() || !WriteSamples() || !WriteHelp())
        return false;
    // Every word the program will know gets a recording, the user dictionary's included.
    ClassDBdictionary dictionary;
    QStringList words;
    // Reading back the files just written means the recordings cover exactly the words the program
    // will list.
    if (!dictionary.LoadSysDic())
        return Report(false, "a readable system dictionary");
    dictionary.ADDAllWordToList(words);
    // Both makers run before either count is judged. With 3 voice failures and 0 picture failures,
    // only "every recording" is printed and Build returns false; the picture message appears only
    // when every recording succeeded.
    const int voiceFailures = VoiceMaker(folder).MakeVoices(words);
    const int pictureFailures = PictureMaker(folder, content.Folder()).MakePictures(content);
    return Report(voiceFailures == 0, "every recording") && Report(pictureFailures == 0, "every picture");
}

bool InstallationBuilder::MakeFolders() const {
    for (const char* name : {"dat", "usrdat", "voice", "pics", "usrpic", "deletedpics", "tmp", "font", "sample"}) {
        // mkpath also returns true for a folder that already exists, so building over an existing
        // installation goes on.
        if (!QDir().mkpath(Path(QString::fromLatin1(name))))
            return Report(false, name);
    }
    return true;
}

bool InstallationBuilder::WriteSystemDictionary() const {
    // A header of five "@" lines (a tag, the version and three zeros), followed by one
    // DicWordToStr line per vocabulary entry.
    QStringList lines{QStringLiteral("@ KALMIR DIC100"), QStringLiteral("@ ") + DataVersion,
                      QStringLiteral("@ 0"), QStringLiteral("@ 0"), QStringLiteral("@ 0")};
    for (const auto& e : content.Vocabulary()) {
        CWord word;
        word.UserEn = e.written;
        // UserEn keeps the written form as authored, while English holds its WordKey form.
        word.English = WordKey(e.written);
        word.Chinese = NormalizeChinese(e.chinese);
        // An empty IPA is stored as "//". Otherwise the IPA is wrapped with spaces, so "kæt"
        // becomes "/ kæt /".
        word.Sound = e.ipa.isEmpty() ? QStringLiteral("//") : QStringLiteral("/ ") + e.ipa + QStringLiteral(" /");
        lines << word.DicWordToStr();
    }
    return Report(ModuleCrpt::WriteDataText(DataPaths::StdDicPath, lines.join(QLatin1Char('\n'))),
                  "dat/stddic.dic");
}

bool InstallationBuilder::WriteUserDictionary() const {
    // Leading and trailing blank lines of the authored text are dropped.
    return Report(ModuleCrpt::WriteDataText(DataPaths::UsrDicPath, content.UserDictionary().trimmed()),
                  "dat/usrdic.dic");
}

// The standard courses, built with the program's own model so that the file is what it writes.
// They are written twice: as the learner's word bank when there is none yet, and apart, as what
// the program starts again from when a damaged word bank leaves it no course.
bool InstallationBuilder::WriteWordBank() const {
    // The model places course words against this global dictionary. It is reset as soon as the
    // bytes are taken, so no global dictionary outlives this step.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    if (!ModuleDB2::TheDictionary->LoadSysDic())
        return Report(false, "a readable system dictionary");
    CWordBank bank;
    const bool built = BuildCourses(bank);
    const QByteArray text = bank.SeriesListBytes();
    ModuleDB2::TheDictionary.reset();
    // The standard copy is rewritten on every build, whatever the learner's bank holds.
    if (!built || !Report(ModuleCrpt::WriteDataBytes(Path(QStringLiteral("dat/wordbank.std")), text), "dat/wordbank.std"))
        return false;
    bool keep = false;
    if (!LearnerBankHoldsACourse(keep))
        return false;
    // When the learner's bank holds a course it is left untouched. Otherwise it receives the same
    // bytes as wordbank.std.
    return keep || Report(ModuleCrpt::WriteDataBytes(CWordBank::FilePath(), text), "usrdat/wordbank.cik");
}

bool InstallationBuilder::BuildCourses(CWordBank& bank) const {
    for (const auto& course : content.Courses()) {
        CSeries* series = nullptr;
        // Any failed add aborts the whole bank, and nothing is then written.
        if (!bank.AddSeries(series, course.name, false, course.desc, course.id))
            return Report(false, "the course list (duplicate course id)");
        for (const auto& book : course.books) {
            QString bookName = book.name;
            ClassBook* target = nullptr;
            if (!series->AddBook(bookName, target))
                return Report(false, "a textbook (duplicate name)");
            for (const auto& unit : book.units) {
                QString unitName = unit.name;
                ClassUnit* added = nullptr;
                if (!target->AddUnit(unitName, added, false))
                    return Report(false, "a unit (duplicate name)");
                for (const QString& written : unit.words) {
                    CWord* word = nullptr;
                    // An unknown word does not stop the build; it is warned about and the unit
                    // keeps its other words.
                    if (!added->AddWord(written, word, QString()))
                        std::fprintf(stderr, "pellimor-data: %s is not in the dictionary\n", qPrintable(written));
                }
            }
        }
    }
    return true;
}

// A bank that holds a course is the learner's; an empty or unreadable one is built again, its
// bytes kept first. False when those bytes could not be kept.
bool InstallationBuilder::LearnerBankHoldsACourse(bool& holds) const {
    holds = false;
    // With no file there is nothing to keep; holds stays false, so the caller writes a fresh bank.
    if (!FileExists(CWordBank::FilePath()))
        return true;
    CWordBank existing;
    if (existing.LoadSeriesList() && existing.SeriesNum() > 0) {
        holds = true;
        return true;
    }
    // An empty path from KeepCopy is taken as failure, and the bank is then not overwritten.
    const QString copy = DataBackup::KeepCopy(CWordBank::FilePath());
    if (copy.isEmpty())
        return Report(false, "a copy of the unreadable usrdat/wordbank.cik");
    std::printf("usrdat/wordbank.cik held no course; kept as %s and built again\n", qPrintable(copy));
    return true;
}

bool InstallationBuilder::WriteSamples() const {
    for (const QString& file : content.SampleFiles()) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return Report(false, "a sample");
        // Carriage returns are removed, then the text is trimmed and its line feeds turned into
        // CRLF. For example, "a\r\nb\n" becomes "a\nb" and is written as "a\r\nb".
        const QString text = QString::fromUtf8(source.readAll()).remove(QLatin1Char('\r'));
        const QString target = Path(QStringLiteral("sample/") + QFileInfo(file).fileName());
        // Samples are plain text in the program's code page; the writer adds the final line break.
        if (!ModuleCrpt::WriteDataText(target, text.trimmed().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))))
            return Report(false, "a sample");
    }
    return true;
}

bool InstallationBuilder::WriteHelp() const {
    QByteArray html;
    // The help page is copied exactly as read, with no text conversion.
    return Report(ModuleCrpt::ReadFileBytes(content.Folder() + QStringLiteral("/help/index.html"), html) &&
                      ModuleCrpt::WriteFileBytes(Path(QStringLiteral("dat/help.html")), html),
                  "dat/help.html");
}
