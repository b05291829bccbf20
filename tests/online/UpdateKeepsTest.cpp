/*
 * Runs the update command-line tool end to end against local PHP servers. It checks that an update
 * never loses a word the courses or the learner use, never drops a learner's score line, and that
 * --undo restores every data file. UpdateKeeps installs fixtures and a word status file, and
 * serves a version script that answers 12.5 with a list. Before each run it captures the data
 * files, the known words and the score line counts. Each KeepCase serves its files and checks the
 * exit code, message, version and bank text; undo then runs and is compared byte for byte. A
 * separate test links usrdat elsewhere and expects the tool and the program's startup to refuse it
 * with the same message.
 */
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ModuleDB2.h"
#include "model/WordBankMerge.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/PhpServer.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace TestFiles;

namespace {

const char* const FruitScores = "010020030040050060070000000";

// The fixture dictionary with zebra and 400 more words after it: a half of it still reads.
QByteArray BigDictionary() {
    // Zebra goes after the fixture's words, then 400 generated entries follow the same layout,
    // e.g. "word0 # WORD0 # 词0 # / wɜːd /", so half of the compressed file already holds whole
    // entries.
    QString text = FixtureText("stddic.txt").trimmed() + U("\nzebra # ZEBRA # 斑马 # / ˈziːbrə /");
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("\nword%1 # WORD%1 # 词%1 # / wɜːd /").arg(i);
    return ModuleCrpt::DataBytesOf(text, false);
}

// The vendor's word bank: the fixture's standard course, changed by edit.
QByteArray VendorBank(const std::function<void(QString&)>& edit) {
    QString bank = FixtureText("wordbank.txt");
    const qsizetype from = bank.indexOf(U("{SERIES}\n<自定义>我的教程"));
    // Removes the learner's custom course; {END_SERIES} is 12 characters, so +13 also takes its
    // newline, leaving only what a vendor ships before edit runs.
    bank.remove(from, bank.indexOf(U("{END_SERIES}"), from) + 13 - from);
    edit(bank);
    return ModuleCrpt::DataBytesOf(bank, false);
}

void WithoutFruit(QString& bank) {
    const qsizetype from = bank.indexOf(U("{UNIT}\nFruit"));
    // Cuts from the Fruit unit's header up to, but not including, the Animals unit's header, so
    // the following unit stays whole.
    bank.remove(from, bank.indexOf(U("{UNIT}\nAnimals")) - from);
}

// Score lines other than zeros, with how often each occurs.
QMap<QString, int> ScoreLines(const QString& bankText) {
    QMap<QString, int> lines;
    for (const QString& line : bankText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Counts only lines of exactly 27 digits that are not all zeros; e.g.
        // "010020030040050060070000000" counts once per occurrence, while Zeros lines and word
        // lines are skipped.
        if (trimmed.size() == 27 && trimmed.count(QLatin1Char('0')) < 27 &&
            std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
            ++lines[trimmed];
    }
    return lines;
}

// Every file but the update's working and kept copies.
QMap<QString, QByteArray> DataFiles(const QString& folder) {
    QMap<QString, QByteArray> files = Snapshot(folder);
    for (auto it = files.begin(); it != files.end();) {
        const QString relative = QDir(folder).relativeFilePath(it.key());
        // Work files under tmp, kept copies under usrdat/backup and entries whose value is
        // "folder" are left out, so undo is judged on the data files alone.
        const bool working = relative.startsWith(U("tmp")) || relative.startsWith(U("usrdat/backup"));
        it = working || it.value() == "folder" ? files.erase(it) : std::next(it);
    }
    return files;
}

struct KeepCase {
    const char* name;
    // Receives the fixture's Serve, so a case can put files on either server.
    std::function<void(const std::function<void(const QString&, const QByteArray&)>&)> serve;
    const char* list; // "BASE" stands for the server's address; null when serve puts up the list
    // When true, the tool must exit with 0 and the version must move to 12.5; otherwise it must
    // exit with 1 and 12.0 stays.
    bool completes;
    const char* told; // on the tool's standard output or error
    // Text the word bank must contain after the run, in most cases Fruit with its scores.
    const char* bankHolds;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

// An installation with the fixture dictionaries, a word bank with a learner's course and scores,
// a learner's word status (lemon from the system dictionary, kiwi from the parent's), and a
// PHP server that offers version 12.5 with a case's list.
class UpdateKeeps : public ::testing::TestWithParam<KeepCase> {
protected:
    void SetUp() override {
        // Both servers must run, because the redirect case serves from the second one.
        ASSERT_TRUE(server.IsRunning() && other.IsRunning()) << "php-cli is needed for the update tests";
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        // The learner's word status names LEMON and KIWI, so these count as used words even where
        // no course holds them.
        install.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - 1\nLEMON#3#1\nKIWI#2#0"));
        install.WriteBytes(U("dat/server.txt"), server.Address().toUtf8() + "\n");
        // The version script answers 12.5 and the list's address; Serve fills in BASE.
        Serve(U("pellimor100/php/getupdatelist.php"), "<?php echo '12.5<Br>BASE/list.txt';");
    }
    // "other/..." goes to a second server; "BASE" and "OTHER" stand for the servers' addresses.
    void Serve(const QString& relative, const QByteArray& bytes) const {
        const bool onOther = relative.startsWith(U("other/"));
        // "other/" has 6 characters, so mid(6) drops the prefix: "other/stddic.dic" is written as
        // stddic.dic in the second server's folder.
        const QString path = QDir(onOther ? otherWeb.path() : web.path()).filePath(onOther ? relative.mid(6) : relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Unlike UpdateSite::Serve, a file that cannot be written here fails the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes).replace("BASE", server.Address().toUtf8()).replace("OTHER", other.Address().toUtf8()));
    }
    // Runs the tool; its exit code, and what it said.
    int Tool(const QStringList& args, QString& said) const {
        QProcess tool;
        tool.start(U(PELLIMOR_DATA_TOOL), QStringList{U("update"), install.Path(QString())} + args);
        EXPECT_TRUE(tool.waitForFinished(60000));
        // Standard output and error are joined, so a case's told text may appear on either.
        said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitCode();
    }
    QString BankText() const {
        QString text;
        ModuleCrpt::ReadDataText(install.Path(U("usrdat/wordbank.cik")), text);
        return text;
    }
    // The words of the courses and the word status that the dictionaries know now.
    QSet<QString> KnownWords(const QSet<QString>& used) const {
        // Replaces the global dictionary with a fresh load from disk, so the result reflects the
        // files as they are now.
        ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
        ModuleDB2::TheDictionary->LoadSysDic();
        QSet<QString> known;
        for (const QString& key : used) {
            if (ModuleDB2::TheDictionary->FindWord(key))
                known.insert(key);
        }
        return known;
    }
    QSet<QString> UsedWords() const {
        CWordBank bank;
        bank.LoadSeriesList();
        // LEMON and KIWI are the words of the installed word status file.
        return WordBankMerge::WordKeys(bank) + QSet<QString>{U("LEMON"), U("KIWI")};
    }
    QString LocalVersion() const {
        QStringList lines;
        ModuleCrpt::ReadDataLines(install.Path(U("dat/update.dat")), lines);
        // When dat/update.dat is missing or empty, the version is 12.0, the installation's own.
        return lines.value(0, U("12.0"));
    }

    TempInstall install;
    QTemporaryDir web;
    PhpServer server{web.path()};
    QTemporaryDir otherWeb;
    PhpServer other{otherWeb.path()};
};

TEST_P(UpdateKeeps, NoWordOrScoreIsLostAndUndoBringsTheFilesBack) {
    const KeepCase& c = GetParam();
    c.serve([this](const QString& relative, const QByteArray& bytes) { Serve(relative, bytes); });
    if (c.list)
        Serve(U("list.txt"), c.list);
    // The undo baseline, the known words and the score counts are all taken after the case's files
    // are served and before the tool runs.
    const QMap<QString, QByteArray> before = DataFiles(install.Path(QString()));
    // Only words the dictionaries know before the update are required afterwards; a used word that
    // was already unknown is not held against the update.
    const QSet<QString> known = KnownWords(UsedWords());
    const QMap<QString, int> scores = ScoreLines(BankText());

    QString said;
    EXPECT_EQ(Tool({}, said), c.completes ? 0 : 1) << said.toStdString();
    EXPECT_TRUE(said.contains(U(c.told))) << said.toStdString();
    EXPECT_EQ(LocalVersion(), c.completes ? U("12.5") : U("12.0")) << "the version moves only with a whole, harmless update";
    EXPECT_EQ(KnownWords(known), known) << "every word the courses and the learner use is still known";
    const QMap<QString, int> after = ScoreLines(BankText());
    // Each score line must occur at least as often as before: moving a unit's scores elsewhere
    // keeps the count, dropping them lowers it.
    for (auto it = scores.cbegin(); it != scores.cend(); ++it)
        EXPECT_GE(after.value(it.key()), it.value()) << "score line lost: " << it.key().toStdString();
    EXPECT_TRUE(BankText().contains(U(c.bankHolds))) << BankText().toStdString();

    // Undo must succeed only when the update changed some data file; with nothing replaced it must
    // exit with 1.
    const bool replaced = DataFiles(install.Path(QString())) != before;
    EXPECT_EQ(Tool({U("--undo")}, said), replaced ? 0 : 1) << said.toStdString();
    EXPECT_EQ(DataFiles(install.Path(QString())), before) << "undo brings back every file byte for byte";
    // DataFiles includes dat/update.dat, so after a full restore the version reads 12.0 again.
    EXPECT_EQ(LocalVersion(), U("12.0"));
}

const char* const DictionaryList = "Pellimor update\n@.dic#BASE/files/#/dat/\nstddic\n";
const char* const BankList = "Pellimor update\n@.cik#BASE/files/#/usrdat/\nwordbank\n";
// Fruit in the first textbook, with a zero status line before its scores; the cases that must not
// disturb this unit expect it.
const char* const FruitInFirstBook = "第一册\n{UNIT}\nFruit\n000000000000000000000000000\n010020030040050060070000000";

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateKeeps,
    ::testing::Values(
        KeepCase{"CutGzip",
                 [](const auto& serve) {
                     serve(U("files/big.dic"), BigDictionary());
                     // Sends only the first half of the gzip stream and exits, so the decoded body
                     // ends mid-stream and the dictionary must not arrive.
                     serve(U("gz.php"), "<?php $z = gzencode(file_get_contents(__DIR__ . '/files/big.dic'));"
                                        "header('Content-Encoding: gzip'); echo substr($z, 0, intdiv(strlen($z), 2));"
                                        "flush(); exit;");
                 },
                 "Pellimor update\n@.dic#BASE/gz.php?f=#/dat/\nstddic\n", false, "dat/stddic.dic: did not arrive",
                 FruitInFirstBook},
        KeepCase{"WholeGzip",
                 [](const auto& serve) {
                     serve(U("files/big.dic"), BigDictionary());
                     // The same file sent whole and gzip-encoded: it arrives and replaces one
                     // file.
                     serve(U("gz.php"), "<?php header('Content-Encoding: gzip');"
                                        "echo gzencode(file_get_contents(__DIR__ . '/files/big.dic'));");
                 },
                 "Pellimor update\n@.dic#BASE/gz.php?f=#/dat/\nstddic\n", true, "replaced 1", FruitInFirstBook},
        KeepCase{"OneWordDictionary",
                 [](const auto& serve) {
                     // A dictionary that reads but holds only zebra. Installing it would lose
                     // LEMON, which the word status uses, so the tool refuses and names that word.
                     serve(U("files/stddic.dic"),
                           ModuleCrpt::DataBytesOf(U("@ KALMIR DIC100\n@ 12.1\n@ 0\n@ 0\n@ 0\nzebra # ZEBRA # 斑马 # / z /"), false));
                 },
                 DictionaryList, false, "the word LEMON", FruitInFirstBook},
        KeepCase{"UnitRemoved", [](const auto& serve) { serve(U("files/wordbank.cik"), VendorBank(WithoutFruit)); },
                 BankList, true, "replaced 1",
                 "<自定义>更新移走的单元\n{UNIT}\n第一册 Fruit\n000000000000000000000000000\n010020030040050060070000000"},
        KeepCase{"TextbookRenamed",
                 [](const auto& serve) {
                     serve(U("files/wordbank.cik"),
                           VendorBank([](QString& bank) { bank.replace(U("第一册"), U("第一册（新版）")); }));
                 },
                 BankList, true, "replaced 1",
                 "第一册（新版）\n{UNIT}\nFruit\n000000000000000000000000000\n010020030040050060070000000"},
        KeepCase{"ListedTwice",
                 [](const auto& serve) {
                     // The word bank is listed twice, first a copy without Fruit and then the
                     // unchanged one; the run completes and Fruit ends with its scores in the
                     // first textbook.
                     serve(U("cut/wordbank.cik"), VendorBank(WithoutFruit));
                     serve(U("files/wordbank.cik"), VendorBank([](QString&) {}));
                 },
                 "Pellimor update\n@.cik#BASE/cut/#/usrdat/\nwordbank\n@.cik#BASE/files/#/usrdat/\nwordbank\n", true,
                 "updated to version 12.5", FruitInFirstBook},
        KeepCase{"TwentyThousandEntries",
                 [](const auto& serve) {
                     // 20000 names under one rule, twice the 10000 named in the tool's message.
                     // The case serves the list itself, so list is null.
                     QByteArray list = "Pellimor update\n@.txt#BASE/files/#/sample/\n";
                     for (int i = 0; i < 20000; ++i)
                         list += "junk" + QByteArray::number(i) + "\n";
                     serve(U("list.txt"), list);
                 },
                 nullptr, false, "more than the 10000", FruitInFirstBook},
        KeepCase{"RedirectToAnotherPort",
                 [](const auto& serve) {
                     serve(U("other/stddic.dic"), BigDictionary());
                     // A redirect to the second server's port must end in "did not arrive" rather
                     // than installing the file from there.
                     serve(U("moved.php"), "<?php header('Location: OTHER/stddic.dic', true, 302);");
                 },
                 "Pellimor update\n@.dic#BASE/moved.php?f=#/dat/\nstddic\n", false, "dat/stddic.dic: did not arrive",
                 FruitInFirstBook},
        KeepCase{"RedirectOnTheSameServer",
                 [](const auto& serve) {
                     serve(U("files/big.dic"), BigDictionary());
                     // A redirect to a path on the same server is followed, and the big dictionary
                     // installs.
                     serve(U("moved.php"), "<?php header('Location: /files/big.dic', true, 302);");
                 },
                 "Pellimor update\n@.dic#BASE/moved.php?f=#/dat/\nstddic\n", true, "replaced 1", FruitInFirstBook}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// A learner's folder moved elsewhere and linked back: the update never writes through a link, so
// the program does not use it either, and both say the same.
TEST_F(UpdateKeeps, ALinkedUsrdatIsRefusedByTheProgramAndTheUpdateAlike) {
    Serve(U("files/stddic.dic"), BigDictionary());
    Serve(U("list.txt"), "Pellimor update\n@.dic#BASE/files/#/dat/\nstddic\n");
    QTemporaryDir elsewhere;
    // usrdat is moved out and a link is put in its place, so the installation reaches the
    // learner's data only through a link.
    ASSERT_TRUE(QDir().rename(install.Path(U("usrdat")), elsewhere.filePath(U("usrdat"))));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(U("usrdat")), install.Path(U("usrdat"))));
    const QMap<QString, QByteArray> before = DataFiles(install.Path(QString()));

    QString said;
    EXPECT_EQ(Tool({}, said), 1);
    // The expected text comes from DataPaths for the cleaned usrdat path, so the tool and the
    // program are held to the same message.
    const QString message = DataPaths::LinkedFolderMessage(QDir::cleanPath(install.Path(U("usrdat"))));
    EXPECT_TRUE(said.contains(message)) << said.toStdString();
    EXPECT_EQ(DataFiles(install.Path(QString())), before);

    // The scripted platform's boxes and modalWindows are read below to see what startup showed.
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    FormMain menu(navigator);
    // Startup returns false for the linked folder, and its last message box must carry the same
    // text the tool printed.
    EXPECT_FALSE(menu.Startup());
    ASSERT_FALSE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.boxes.last().text, message);
    EXPECT_TRUE(platform.modalWindows.isEmpty()) << "not even the sign-in window opens";
}

} // namespace
