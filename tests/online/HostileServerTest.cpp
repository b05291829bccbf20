/*
 * Runs the update installer and the command-line tool against a local PHP server that serves
 * broken, oversized, slow, truncated or misleading answers. UpdateSite builds an installation from
 * fixture files, a user folder, a folder outside both, and the web folder the server serves from;
 * each case writes its files there with BASE replaced by the server's address. HostileServer
 * drives UpdateInstaller directly. It then reloads the dictionary and word bank to check that the
 * good data still reads, that nothing outside changed, and that the report, its failures and
 * dat/update.dat agree. HostileAnswers runs the tool as a separate process against a faulty
 * version script and checks its exit code, its message, and that the installation is untouched.
 */
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "model/CSeries.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ModuleDB2.h"
#include "online/CFileDownload.h"
#include "online/UpdateInstaller.h"
#include "support/ChineseText.h"
#include "support/PhpServer.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace TestFiles;

namespace {

// The per-request deadline handed to CFileDownload; the run's time bound below is derived from it,
// 4 × 1500 + 3000 = 9000 ms.
constexpr int DeadlineMs = 1500;

QByteArray GoodPicture() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // An 8×8 green image encoded as PNG and passed through Scrambled, the form picture files are
    // served in here; APictureThatIsNone serves a scrambled non-PNG instead.
    return Scrambled(png);
}

// The vendor's word bank: course 1001 with a third textbook, and a new standard course 1002.
QByteArray VendorWordBank() {
    QString bank = FixtureText("wordbank.txt");
    // Inserts a third textbook into the course that comes just before the custom course, anchoring
    // on that course's end followed by the custom course's header.
    bank.replace(U("{END_SERIES}\n{SERIES}\n<自定义>我的教程"),
                 U("{BOOK}\n第三册\n{UNIT}\nNumbers\n000000000000000000000000000\n000000000000000000000000000\n"
                   "000000000000000000000000000\napple # 苹果\npear # 梨\nred # 红色\nblue # 蓝色\n{END_SERIES}\n"
                   "{SERIES}\n<自定义>我的教程"));
    // Adds the standard course 1002 just before the bank's {END} line.
    bank.replace(U("{END}"), U("{SERIES}\n初中英语\n新教程\n1002\n\n{BOOK}\n七年级\n{UNIT}\nColours\n"
                               "000000000000000000000000000\n000000000000000000000000000\n000000000000000000000000000\n"
                               "red # 红色\nblue # 蓝色\ngreen # 绿色\nyellow # 黄色\n{END_SERIES}\n{END}"));
    // A vendor's bank carries no learner's course: the custom one goes.
    const qsizetype from = bank.indexOf(U("{SERIES}\n<自定义>我的教程"));
    // {END_SERIES} has 12 characters, so +13 also removes the newline after it.
    const qsizetype to = bank.indexOf(U("{END_SERIES}"), from) + 13;
    bank.remove(from, to - from);
    return ModuleCrpt::DataBytesOf(bank, false);
}

// An installation (fixture dictionaries and word bank with a learner's course and scores), a
// folder outside it, and a PHP server that serves what a case puts up.
struct UpdateSite {
    // Every case starts from the same installed dictionaries, word bank and one recording, and the
    // common checks in the test read these back.
    UpdateSite() {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        install.WriteBytes(U("voice/apple.enw"), GoodRecording());
    }

    void Serve(const QString& relative, const QByteArray& bytes) const {
        // Paths are relative to the served folder, so "files/stddic.dic" is fetched as
        // BASE/files/stddic.dic.
        const QString path = QDir(web.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // The address replacement lets served lists and scripts point back at this server; a file
        // that cannot be opened is skipped without failing the test.
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(bytes).replace("BASE", server.Address().toUtf8()));
    }
    // Writes go to a user folder apart from the installation, as for an installed package.
    QString UseUserFolder() {
        // DataPaths::UserPath is global, so from here on the installer and the test's later loads
        // use this folder.
        DataPaths::UserPath = user.path();
        return user.path();
    }
    // The file as the program reads it now: the user folder's copy first.
    QByteArray Current(const char* relative) const {
        QByteArray bytes;
        ModuleCrpt::ReadFileBytes(install.Path(U(relative)), bytes);
        return bytes;
    }
    QString CurrentText(const char* relative) const {
        QString text;
        ModuleCrpt::ReadDataText(install.Path(U(relative)), text);
        return text;
    }

    TempInstall install;
    QTemporaryDir user;
    QTemporaryDir outside;
    QTemporaryDir web;
    // Declared after web because the server is built on web's path, and members are constructed in
    // declaration order.
    PhpServer server{web.path()};
};

struct HostileCase {
    const char* name;
    std::function<void(UpdateSite&)> serve; // the server's files, links in the folders
    const char* list;                       // "BASE" stands for the server's address
    // Whether the report must say it completed; the test also requires that completion means an
    // empty failure list and a written dat/update.dat.
    bool completes;
    std::function<void(UpdateSite&)> expect;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileServer : public ::testing::TestWithParam<HostileCase> {
protected:
    // Without php-cli no server runs and every case would fail for an unrelated reason, so the
    // test stops at setup.
    void SetUp() override { ASSERT_TRUE(site.server.IsRunning()) << "php-cli is needed for the update tests"; }
    UpdateSite site;
};

TEST_P(HostileServer, NothingOutsideChangesNoGoodFileIsLostAndTheResultIsTrue) {
    const HostileCase& c = GetParam();
    // The case's files and links are placed before the list, and the outside folder is captured
    // after both, so any link a case creates is part of the baseline.
    c.serve(site);
    site.Serve(U("list.txt"), c.list);
    const auto outsideBefore = Snapshot(site.outside.path());

    QElapsedTimer clock;
    clock.start();
    CFileDownload download;
    download.SetDeadline(DeadlineMs);
    const UpdateInstaller::Report report =
        UpdateInstaller(download, site.install.Path(QString())).Run(site.server.Address() + U("/list.txt"), U("12.5"));
    EXPECT_LT(clock.elapsed(), 4 * DeadlineMs + 3000) << "every request ends by its deadline";

    EXPECT_EQ(report.completed, c.completes) << report.failures.join(U("; ")).toStdString();
    EXPECT_EQ(report.completed, report.failures.isEmpty());
    // dat/update.dat is looked up through DataPaths::DataPath and must exist exactly when every
    // listed file arrived.
    EXPECT_EQ(QFile::exists(DataPaths::DataPath(U("/dat/update.dat"))), c.completes) << "the version says what came";
    EXPECT_EQ(Snapshot(site.outside.path()), outsideBefore);

    // The good files still read: the dictionary, the parent's words, the learner's course and scores.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ASSERT_TRUE(ModuleDB2::TheDictionary->LoadSysDic());
    EXPECT_GE(ModuleDB2::TheDictionary->WordCount(), 20);
    EXPECT_FALSE(ModuleDB2::TheDictionary->Chinese(U("kiwi")).isEmpty());
    // kiwi must keep its installed meaning, so a served parent's dictionary cannot overwrite it
    // (see TheParentsDictionaryInTheList).
    EXPECT_EQ(ModuleDB2::TheDictionary->Chinese(U("kiwi")), U("猕猴桃"));
    CWordBank bank;
    ASSERT_TRUE(bank.LoadSeriesList().IsClean());
    const QString bankText = bank.SeriesListText();
    EXPECT_TRUE(bankText.contains(U("<自定义>我的教程")));
    // The learner's Fruit scores, after a zero status line, must survive every case, including
    // word bank updates.
    EXPECT_TRUE(bankText.contains(U("Fruit\n000000000000000000000000000\n010020030040050060070000000")));
    c.expect(site);
}

// A list with one file: the header line, then @extension#source prefix#destination folder, then
// the names fetched under that rule, here BASE/files/stddic.dic into /dat/.
const char* const DictionaryList = "Pellimor update\n@.dic#BASE/files/#/dat/\nstddic\n";

// For cases where the dictionary must not be replaced: its current bytes equal the installed
// fixture, and zebra, which GoodDictionary brings in GoodFiles, is still unknown.
void DictionaryKept(UpdateSite& s) {
    EXPECT_EQ(s.Current("dat/stddic.dic"), s.install.ReadBytes(U("dat/stddic.dic")));
    EXPECT_TRUE(ModuleDB2::TheDictionary->Chinese(U("zebra")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileServer,
    ::testing::Values(
        HostileCase{"GoodFiles",
                    [](UpdateSite& s) {
                        // All three listed files arrive, so the run completes, zebra becomes known
                        // and its recording matches byte for byte.
                        s.Serve(U("files/stddic.dic"), GoodDictionary());
                        s.Serve(U("files/zebra.enw"), GoodRecording());
                        s.Serve(U("files/zebra.enp"), GoodPicture());
                    },
                    "Pellimor update\n@.dic#BASE/files/#/dat/\nstddic\n@.enw#BASE/files/#/voice/\nzebra\n"
                    "@.enp#BASE/files/#/pics/\nzebra\n",
                    true,
                    [](UpdateSite& s) {
                        EXPECT_EQ(ModuleDB2::TheDictionary->Chinese(U("zebra")), U("斑马"));
                        EXPECT_EQ(s.Current("voice/zebra.enw"), GoodRecording());
                    }},
        HostileCase{"AnErrorPageAsDictionary",
                    [](UpdateSite& s) { s.Serve(U("files/stddic.dic"), "<html><body>500 Internal Error</body></html>"); },
                    DictionaryList, false, DictionaryKept},
        HostileCase{"AnEmptyDictionary", [](UpdateSite& s) { s.Serve(U("files/stddic.dic"), QByteArray()); },
                    DictionaryList, false, DictionaryKept},
        HostileCase{"ADictionaryCutShort",
                    [](UpdateSite& s) {
                        // Declares 100000 bytes but sends 300 and exits, so the body ends short of
                        // its declared length and the dictionary must be refused.
                        s.Serve(U("cut.php"), "<?php header('Content-Length: 100000'); echo str_repeat('@', 300); flush(); exit;");
                    },
                    "Pellimor update\n@.dic#BASE/cut.php?f=#/dat/\nstddic\n", false, DictionaryKept},
        HostileCase{"AServerThatDrips",
                    [](UpdateSite& s) {
                        // Fifteen bytes 400 ms apart take about 6 s, well past the 1500 ms
                        // deadline, so the download has to give up by its deadline rather than
                        // wait for the end.
                        s.Serve(U("drip.php"),
                                "<?php header('Content-Length: 15'); for ($i = 0; $i < 15; $i++) { echo 'x'; flush(); usleep(400000); }");
                    },
                    "Pellimor update\n@.dic#BASE/drip.php?f=#/dat/\nstddic\n", false, DictionaryKept},
        HostileCase{"ARecordingThatIsNone", [](UpdateSite& s) { s.Serve(U("files/zebra.enw"), "RIFF but no wave"); },
                    "Pellimor update\n@.enw#BASE/files/#/voice/\nzebra\n", false,
                    [](UpdateSite& s) { EXPECT_FALSE(QFile::exists(s.install.Path(U("voice/zebra.enw")))); }},
        HostileCase{"APictureThatIsNone", [](UpdateSite& s) { s.Serve(U("files/zebra.enp"), Scrambled("GIF89a?")); },
                    "Pellimor update\n@.enp#BASE/files/#/pics/\nzebra\n", false,
                    [](UpdateSite& s) { EXPECT_FALSE(QFile::exists(s.install.Path(U("pics/zebra.enp")))); }},
        HostileCase{"OneFileMissing", [](UpdateSite& s) { s.Serve(U("files/stddic.dic"), GoodDictionary()); },
                    "Pellimor update\n@.dic#BASE/files/#/dat/\nstddic\n@.enw#BASE/files/#/voice/\nzebra\n", false,
                    [](UpdateSite&) {
                        // The listed recording is never served, so the run fails, yet the
                        // dictionary that did arrive stays installed.
                        EXPECT_EQ(ModuleDB2::TheDictionary->Chinese(U("zebra")), U("斑马")) << "what came is kept";
                    }},
        HostileCase{"TheParentsDictionaryInTheList",
                    [](UpdateSite& s) {
                        // A parent's dictionary that changes kiwi, adds mango and ends with an
                        // HTML line; the run still completes.
                        s.Serve(U("files/usrdic.dic"),
                                ModuleCrpt::DataBytesOf(U("kiwi # 改掉的意思\nmango # 芒果 # ˈmæŋɡəʊ\n<html>"), false));
                    },
                    "Pellimor update\n@.dic#BASE/files/#/dat/\nusrdic\n", true,
                    [](UpdateSite& s) {
                        EXPECT_EQ(ModuleDB2::TheDictionary->Chinese(U("mango")), U("芒果")) << "a word it lacked";
                        // Words that only the installed parent's dictionary has, such as panda,
                        // stay, and kiwi's changed meaning is not taken: only words it lacked are
                        // added.
                        EXPECT_TRUE(s.CurrentText("dat/usrdic.dic").contains(U("panda # 熊猫")));
                        EXPECT_FALSE(s.CurrentText("dat/usrdic.dic").contains(U("改掉的意思")));
                    }},
        HostileCase{"AWordBankInTheList", [](UpdateSite& s) { s.Serve(U("files/wordbank.cik"), VendorWordBank()); },
                    "Pellimor update\n@.cik#BASE/files/#/usrdat/\nwordbank\n", true,
                    [](UpdateSite& s) {
                        // The vendor's new textbook and new course are present; the common checks
                        // have already shown that the custom course and the Fruit scores stay.
                        const QString bank = s.CurrentText("usrdat/wordbank.cik");
                        EXPECT_TRUE(bank.contains(U("第三册\n{UNIT}\nNumbers")));
                        EXPECT_TRUE(bank.contains(U("初中英语\n新教程\n1002")));
                    }},
        HostileCase{"AnErrorPageAsWordBank",
                    [](UpdateSite& s) { s.Serve(U("files/wordbank.cik"), Scrambled("<html>Not here</html>")); },
                    "Pellimor update\n@.cik#BASE/files/#/usrdat/\nwordbank\n", false,
                    [](UpdateSite& s) {
                        // An error page served as the word bank leaves every byte of the installed
                        // bank as it was.
                        EXPECT_EQ(s.Current("usrdat/wordbank.cik"), s.install.ReadBytes(U("usrdat/wordbank.cik")));
                    }},
        HostileCase{"ALinkedFolderInTheUsersData",
                    [](UpdateSite& s) {
                        s.Serve(U("files/stddic.dic"), GoodDictionary());
                        // The user folder's dat is a link to the outside folder; the run must
                        // fail, and the common snapshot check shows nothing was written through
                        // it.
                        ASSERT_TRUE(QFile::link(s.outside.path(), s.UseUserFolder() + U("/dat")));
                    },
                    DictionaryList, false, [](UpdateSite&) {}},
        HostileCase{"ALinkedTmpInTheUsersData",
                    [](UpdateSite& s) {
                        s.Serve(U("files/stddic.dic"), GoodDictionary());
                        // Only tmp is linked here, so the failure must also leave the installed
                        // dictionary unchanged.
                        ASSERT_TRUE(QFile::link(s.outside.path(), s.UseUserFolder() + U("/tmp")));
                    },
                    DictionaryList, false, DictionaryKept},
        HostileCase{"ALinkedFileInTheUsersData",
                    [](UpdateSite& s) {
                        s.Serve(U("files/stddic.dic"), GoodDictionary());
                        QFile target(s.outside.filePath(U("victim")));
                        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
                        // The victim holds the installed dictionary's bytes, so any write through
                        // the link would change the outside snapshot.
                        target.write(s.install.ReadBytes(U("dat/stddic.dic")));
                        target.close();
                        QDir().mkpath(s.UseUserFolder() + U("/dat"));
                        // The user copy of stddic.dic is a link to that outside file; the run must
                        // fail without writing through it.
                        ASSERT_TRUE(QFile::link(target.fileName(), s.user.path() + U("/dat/stddic.dic")));
                    },
                    DictionaryList, false, [](UpdateSite&) {}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    const char* script; // the version script; "BASE" stands for the server's address
    const char* told;   // what the tool says on its standard error
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// The command line against version answers no program should take, and a file that fails.
class HostileAnswers : public ::testing::TestWithParam<AnswerCase> {
protected:
    void SetUp() override { ASSERT_TRUE(site.server.IsRunning()) << "php-cli is needed for the update tests"; }
    UpdateSite site;
};

TEST_P(HostileAnswers, EndInTimeSayWhyAndChangeNothing) {
    const AnswerCase& c = GetParam();
    // The path the tool asks the server for its version; the case's script decides what comes
    // back.
    site.Serve(U("pellimor100/php/getupdatelist.php"), c.script);
    site.Serve(U("list.txt"), "Pellimor update\n@.enw#BASE/files/#/voice/\nzebra\n");
    // dat/server.txt gives the tool the address of this server.
    site.install.WriteBytes(U("dat/server.txt"), site.server.Address().toUtf8() + "\n");
    // Taken after the test's own writes, so only changes made by the tool count.
    const auto before = Snapshot(site.install.Path(QString()));

    QElapsedTimer clock;
    clock.start();
    QProcess tool;
    // A --deadline of 1 keeps each request short. With 30 s to finish and an 8 s bound, a tool
    // that waits out a dripping or huge answer fails the test.
    tool.start(U(PELLIMOR_DATA_TOOL), {U("update"), site.install.Path(QString()), U("--deadline"), U("1")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_LT(clock.elapsed(), 8000);
    // Every case must end with exit code 1, including AFileThatFails, where the version answer
    // itself is good.
    EXPECT_EQ(tool.exitCode(), 1);
    const QString told = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(told.contains(U(c.told))) << told.toStdString();
    EXPECT_EQ(Snapshot(site.install.Path(QString())), before);
}

// Huge sends 300 chunks of 1 MiB, Dripping sends 20 bytes 300 ms apart (about 6 s), and CutShort
// declares 500 bytes and sends fewer; each must end in "gave no version". A good answer is the
// version, "<Br>" and the list's address, as AFileThatFails shows.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileAnswers,
    ::testing::Values(
        AnswerCase{"Huge", "<?php for ($i = 0; $i < 300; $i++) { echo str_repeat('1', 1048576); flush(); }",
                   "gave no version"},
        AnswerCase{"AVersionThatIsNone", "<?php echo str_repeat('9', 5000) . '<Br>BASE/list.txt';", "gave no version"},
        AnswerCase{"Dripping", "<?php for ($i = 0; $i < 20; $i++) { echo '1'; flush(); usleep(300000); }",
                   "gave no version"},
        AnswerCase{"CutShort", "<?php header('Content-Length: 500'); echo '12.5<Br>BASE/list.txt'; flush(); exit;",
                   "gave no version"},
        AnswerCase{"AFileThatFails", "<?php echo '12.5<Br>BASE/list.txt';", "voice/zebra.enw: did not arrive"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

} // namespace
