/*
 * Drives the online update path end to end against a local PHP server whose web folder each test
 * fills. The Update fixture lays out a temporary installation with dictionaries, a word bank and
 * one recording, and points dat/server.txt at the server. Menu tests sign in through FormMain,
 * wait for the PHP request queue to drain, then read or click the version label; Publish runs the
 * data tool to build a real update. UpdateList feeds hand-written lists straight to
 * UpdateInstaller to check partial lists, refused paths, dropped and stalled downloads, size caps
 * and the user-folder fallback. The last tests cover FormUpdate's progress display, closing
 * mid-download, a refused dictionary and the command-line update.
 */
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "online/CFileDownload.h"
#include "online/ClassPHP.h"
#include "online/ClassUpdate.h"
#include "online/FormUpdate.h"
#include "online/OnlineServices.h"
#include "online/UpdateInstaller.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/PhpServer.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace TestFiles;

namespace {

// An installation with a few data files, and a web folder served by PHP that the publisher fills.
class Update : public ::testing::Test {
protected:
    // The old apple recording is plain bytes so later checks can tell whether it was replaced. The
    // server address is written to dat/server.txt only once the server is known to run; without
    // that file the menu sends no version query.
    void SetUp() override {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        install.WriteBytes(U("voice/apple.enw"), "old apple");
        ASSERT_TRUE(server.IsRunning()) << "php-cli is needed for the update tests";
        install.WriteBytes(U("dat/server.txt"), server.Address().toUtf8() + "\n");
    }

    // Creates any missing subfolders first so nested paths such as the PHP endpoint's folder can
    // be written; a failed open aborts only this helper, not the calling test.
    void WriteWeb(const QString& relative, const QByteArray& bytes) const {
        const QString path = QDir(web.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Publishes new versions of the system dictionary and apple's recording and a new recording.
    void Publish(const char* version) {
        // The files are staged in a throwaway folder that becomes the tool's working directory, so
        // they can be named by relative paths; the dictionary gets valid dictionary bytes and both
        // recordings valid recording bytes.
        QTemporaryDir source;
        QDir(source.path()).mkpath(U("dat"));
        QDir(source.path()).mkpath(U("voice"));
        for (const char* name : {"dat/stddic.dic", "voice/apple.enw", "voice/zebra.enw"}) {
            QFile file(QDir(source.path()).filePath(U(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(name).endsWith(".dic") ? GoodDictionary() : GoodRecording());
        }
        QProcess tool;
        tool.setWorkingDirectory(source.path());
        // The server's own address is the base URL, so the downloads the published list names come
        // back to this server; afterwards the web folder also answers the menu's version query,
        // which AMinorVersionIsFetchedThroughTheUpdateWindow relies on.
        tool.start(U(PELLIMOR_DATA_TOOL), {U("publish-update"), web.path(), U("--version"), U(version), U("--base-url"),
                                           server.Address(), U("dat/stddic.dic"), U("voice/apple.enw"),
                                           U("voice/zebra.enw")});
        // The tool gets up to 30 seconds; a nonzero exit puts its standard error into the failure
        // message.
        ASSERT_TRUE(tool.waitForFinished(30000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    }
    // Overrides the version query's reply with fixed text: a version, then <Br>, then a list
    // address, as the VersionLabel cases vary.
    void Answer(const QString& reply) { WriteWeb(U("pellimor100/php/getupdatelist.php"), reply.toUtf8()); }
    // The sign-in answer is queued before FormMain is built so the modal sign-in during Startup
    // finds it; with a server set, the version query is under way when this returns, which
    // ReplyHandled then waits for.
    std::unique_ptr<FormMain> SignedInMenu() {
        platform.modalHandlers.push_back(SignIn(1));
        auto menu = std::make_unique<FormMain>(navigator);
        EXPECT_TRUE(menu->Startup());
        menu->show();
        return menu;
    }
    // An empty PHP request queue is how the tests know the reply has been handled; gives up after
    // ten seconds and returns false.
    static bool ReplyHandled() {
        return QTest::qWaitFor([] { return OnlineServices::PHP().ItemProcessing.isEmpty(); }, 10000);
    }
    // Clicks a few pixels from the label's top-left corner, a point inside the label whatever its
    // text.
    static void Click(QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5)); }
    // The installed version is the first line of the encoded dat/update.dat; a missing or empty
    // file yields an empty string.
    QString LocalVersion() const {
        QStringList lines;
        ModuleCrpt::ReadDataLines(install.Path(U("dat/update.dat")), lines);
        return lines.value(0);
    }

    // Members are built in declaration order, so the web folder exists before PhpServer is
    // constructed from its path.
    TempInstall install;
    QTemporaryDir web;
    PhpServer server{web.path()};
    // Scripted platform that records message boxes, modal windows, shell opens and file choices,
    // and replays queued answers to them.
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
};

// name becomes the test-name suffix, reply is what the version query returns, label the expected
// version label text.
struct LabelCase {
    const char* name;
    const char* reply;
    const char* label;
};

class VersionLabel : public Update, public ::testing::WithParamInterface<LabelCase> {};

// The first two replies are well formed; a third part or a lowercase <br> is not accepted, and the
// label then shows only the local version, with an ASCII colon.
INSTANTIATE_TEST_SUITE_P(
    Replies, VersionLabel,
    ::testing::Values(LabelCase{"Same", "12.0<Br>http://x/list.txt", "当前版本：12.0  已经是最新版本！"},
                      LabelCase{"Newer", "12.5<Br>http://x/list.txt", "当前版本：12.0\n最新版本：12.5  点击立即更新！"},
                      LabelCase{"ThreeParts", "12.5<Br>http://x/list.txt<Br>more", "当前版本:12.0"},
                      LabelCase{"LowerCaseBr", "12.5<br>http://x/list.txt", "当前版本:12.0"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_P(VersionLabel, ShowsTheReplyAndOnlyAnOfferedUpdateTakesClicks) {
    Answer(U(GetParam().reply));
    auto menu = SignedInMenu();
    ASSERT_TRUE(ReplyHandled());
    // A short pause lets the label change that follows reply handling take place before the text
    // is read.
    QTest::qWait(20);
    EXPECT_EQ(menu->VersionLabel()->text(), U(GetParam().label));
    // A label offering an update ends the test here; for every other label a click must open
    // neither a message box nor another window.
    if (menu->VersionLabel()->text().contains(U("更新")))
        return;
    const int boxes = platform.boxes.size();
    Click(menu->VersionLabel());
    EXPECT_EQ(platform.boxes.size(), boxes);
    EXPECT_EQ(platform.modalWindows.size(), 2) << "sign-in and loading only";
}

// With no dat/server.txt the request queue is already empty after sign-in; the 200 ms wait gives
// any late request time to reach the server log.
TEST_F(Update, WithoutAServerSettingNothingIsAsked) {
    QFile::remove(install.Path(U("dat/server.txt")));
    Answer("12.5<Br>http://x/list.txt");
    auto menu = SignedInMenu();
    EXPECT_TRUE(OnlineServices::PHP().ItemProcessing.isEmpty());
    QTest::qWait(200);
    EXPECT_FALSE(server.Log().contains(U("getupdatelist")));
    EXPECT_EQ(menu->VersionLabel()->text(), U("当前版本:12.0"));
}

TEST_F(Update, AMinorVersionIsFetchedThroughTheUpdateWindow) {
    // 12.5 keeps the local major number 12, so the click opens FormUpdate, whose modal run
    // installs everything before returning: the dictionary is replaced, the existing recording
    // untouched, the new one added, the version recorded and the temporary list removed.
    Publish("12.5");
    auto menu = SignedInMenu();
    ASSERT_TRUE(ReplyHandled());
    QTest::qWait(20);
    ASSERT_TRUE(menu->VersionLabel()->text().endsWith(U("点击立即更新！")));
    Click(menu->VersionLabel());
    EXPECT_EQ(platform.modalWindows.last(), U("FormUpdate"));
    EXPECT_EQ(platform.modalTimeouts, 0);
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), GoodDictionary()) << "a dictionary is replaced";
    EXPECT_EQ(install.ReadBytes(U("voice/apple.enw")), "old apple") << "other kinds are only added";
    EXPECT_EQ(install.ReadBytes(U("voice/zebra.enw")), GoodRecording());
    EXPECT_EQ(LocalVersion(), U("12.5"));
    EXPECT_FALSE(QFile::exists(install.Path(U("tmp/tmpupdate.txt"))));
    EXPECT_EQ(menu->VersionLabel()->text(), U("当前版本：12.5. 已经是最新版本！"));
    ASSERT_FALSE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.boxes.last().text, U("更新完成，重新启动程序就可以使用最新的功能和内容！"));
    EXPECT_EQ(platform.boxes.last().title, U("自动更新"));
}

TEST_F(Update, AMajorVersionSendsToTheDownloadPage) {
    // 13.1 changes the major number, so the click shows a box and opens the server's download page
    // instead of fetching any file.
    Publish("13.1");
    auto menu = SignedInMenu();
    ASSERT_TRUE(ReplyHandled());
    QTest::qWait(20);
    Click(menu->VersionLabel());
    ASSERT_FALSE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.boxes.last().text, U("Tovanu有重大更新，请到我们的官方网站下载更新程序安装！"));
    EXPECT_EQ(platform.shellOpened, QStringList{server.Address() + U("/resdown.html")});
    EXPECT_FALSE(platform.modalWindows.contains(U("FormUpdate")));
    EXPECT_FALSE(QFile::exists(install.Path(U("voice/zebra.enw"))));
}

// Lists written by hand, run straight through the installer.
class UpdateList : public Update {
protected:
    // Serves the list as list.txt and runs a fresh installer with its own CFileDownload on the
    // installation root, announcing version 12.5.
    UpdateInstaller::Report Run(const QByteArray& list) {
        WriteWeb(U("list.txt"), list);
        CFileDownload download;
        return UpdateInstaller(download, install.Path(QString())).Run(server.Address() + U("/list.txt"), U("12.5"));
    }
    // Download prefix for files written under files/ in the web folder; a listed name and the
    // header's extension are appended to it.
    QByteArray Base() const { return (server.Address() + U("/files/")).toUtf8(); }
};

TEST_F(UpdateList, TooShortOrMalformedKeepsTheVersion) {
    // A title and one header with no file name is too short: nothing completes and no version file
    // appears. In the second list the header "@.dic#only two" is malformed; first.dic, listed
    // before it, is still installed (added 1), yet the run is not completed and no version is
    // recorded.
    WriteWeb(U("files/first.dic"), GoodDictionary());
    EXPECT_FALSE(Run("title\n@.dic#" + Base() + "#/dat/").completed);
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
    const UpdateInstaller::Report report = Run("title\n@.dic#" + Base() + "#/dat/\nfirst\n@.dic#only two\nsecond\n");
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(install.ReadBytes(U("dat/first.dic")), GoodDictionary()) << "files before the bad header stay";
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
}

TEST_F(UpdateList, NothingIsWrittenOutsideTheInstallation) {
    QTemporaryDir outside;
    // The link sits inside the installation but leads outside, so only a check on the resolved
    // path can catch it.
    ASSERT_TRUE(QFile::link(outside.path(), install.Path(U("linked"))));
    WriteWeb(U("files/evil.dic"), GoodDictionary());
    // Five entries try to leave the root: a parent folder, backslash parents, the linked folder, a
    // drive-letter path and a file name with ../; each is refused and none added.
    const UpdateInstaller::Report report =
        Run("title\n@.dic#" + Base() + "#/../\nevil\n@.dic#" + Base() + "#..\\..\\\nevil\n@.dic#" + Base() +
            "#/linked/\nevil\n@.dic#" + Base() + "#C:/\nevil\n@.dic#" + Base() + "#/dat/\n../evil\n");
    EXPECT_FALSE(report.completed) << "a refused file did not arrive";
    EXPECT_EQ(report.refused, 5);
    EXPECT_EQ(report.added, 0);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(QFileInfo(install.Path(QString())).absolutePath() + U("/evil.dic")));
}

TEST_F(UpdateList, ADroppedDownloadKeepsTheOldFileAndNoTemporaryFile) {
    // The script promises 100000 bytes but sends 10 and exits, so the transfer ends short.
    WriteWeb(U("drop.php"), "<?php header('Content-Length: 100000'); echo str_repeat('x', 10); flush(); exit;");
    const QByteArray before = install.ReadBytes(U("dat/stddic.dic"));
    const UpdateInstaller::Report report =
        Run("title\n@.dic#" + server.Address().toUtf8() + "/drop.php?f=#/dat/\nstddic\n");
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), before);
    // Apart from update.dat, dat must hold exactly the files it had before, so no partial download
    // was left next to the dictionary.
    QStringList left = QDir(install.Path(U("dat"))).entryList(QDir::Files);
    left.removeAll(U("update.dat"));
    EXPECT_EQ(left, (QStringList{U("server.txt"), U("stddic.dic"), U("usrdic.dic")}));
}

TEST_F(UpdateList, AnInstallationTheUserCannotWriteIsUpdatedInTheUserFolder) {
    QTemporaryDir user;
    // Only UserPath is set; with it the installer writes the dictionary and version file into the
    // user folder and leaves the installation's copies as they were, while the recording already
    // installed counts as kept.
    DataPaths::UserPath = user.path();
    WriteWeb(U("files/stddic.dic"), GoodDictionary());
    WriteWeb(U("files/apple.enw"), GoodRecording());
    const QByteArray installed = install.ReadBytes(U("dat/stddic.dic"));
    const UpdateInstaller::Report report =
        Run("title\n@.dic#" + Base() + "#/dat/\nstddic\n@.enw#" + Base() + "#/voice/\napple\n");
    // Cleared right after the run, before any check can abort the test, since this global is
    // shared with later tests.
    DataPaths::UserPath.clear();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.replaced, 1);
    EXPECT_EQ(report.kept, 1) << "the installed recording counts as present";
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), installed);
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
    QFile dictionary(user.filePath(U("dat/stddic.dic")));
    ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly));
    EXPECT_EQ(dictionary.readAll(), GoodDictionary());
    EXPECT_TRUE(QFile::exists(user.filePath(U("dat/update.dat"))));
}

TEST_F(UpdateList, AnUpdateLargerThanItsCapReplacesNothing) {
    WriteWeb(U("files/stddic.dic"), GoodDictionary());
    WriteWeb(U("files/zebra.enw"), GoodRecording());
    WriteWeb(U("list.txt"), "title\n@.dic#" + Base() + "#/dat/\nstddic\n@.enw#" + Base() + "#/voice/\nzebra\n");
    const QByteArray before = install.ReadBytes(U("dat/stddic.dic"));
    CFileDownload download;
    UpdateInstaller installer(download, install.Path(QString()));
    // The second limit is one byte below the dictionary's size, so the first listed file already
    // exceeds it: the failure mentions "larger than", the old dictionary stays and the recording
    // listed after it is never fetched.
    installer.SetLimits(10, GoodDictionary().size() - 1);
    const UpdateInstaller::Report report = installer.Run(server.Address() + U("/list.txt"), U("12.5"));
    EXPECT_FALSE(report.completed);
    EXPECT_TRUE(report.failures.join(U("; ")).contains(U("larger than"))) << report.failures.join(U("; ")).toStdString();
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), before);
    EXPECT_FALSE(QFile::exists(install.Path(U("voice/zebra.enw")))) << "nothing after the cap is fetched";
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
}

TEST_F(UpdateList, AStalledDownloadIsGivenUpAndTheOldFileKept) {
    // Promises 100 bytes, sends two and sleeps five seconds; with a 300 ms stall timeout
    // StartDownloading returns false long before that, leaves the downloader idle and the target
    // file unchanged.
    WriteWeb(U("stall.php"), "<?php header('Content-Length: 100'); echo 'xx'; flush(); sleep(5);");
    install.WriteBytes(U("dat/kept.dic"), "kept");
    CFileDownload download;
    download.SetStallTimeout(300);
    EXPECT_FALSE(download.StartDownloading(server.Address() + U("/stall.php"), install.Path(U("dat/kept.dic"))));
    EXPECT_FALSE(download.IsBusy());
    EXPECT_EQ(install.ReadBytes(U("dat/kept.dic")), "kept");
}

TEST_F(Update, ProgressShowsTheShareAndTheShortenedAddress) {
    ClassUpdate update;
    FormUpdate window(update, install.Path(QString()));
    EXPECT_EQ(window.UpdatedLabel()->text(), U("Updated:"));
    EXPECT_FALSE(window.TipLabel()->isVisibleTo(&window));
    // A zero total shows 0% and an empty bar; 50 of 200 shows 25% and a 135-pixel bar, a quarter
    // of 540. A long address is shortened to host, ellipsis and file name.
    window.ShowProgress(0, 0, U("http://h/pellimor100/a.dic"));
    EXPECT_EQ(window.TipLabel()->text(), U(" 已经完成: 0%"));
    EXPECT_EQ(window.DoneBar()->width(), 0);
    EXPECT_EQ(window.UpdatedLabel()->text(), U(" 正在下载: http://h/.../a.dic"));
    window.ShowProgress(50, 200, U("x"));
    EXPECT_EQ(window.TipLabel()->text(), U(" 已经完成: 25%"));
    EXPECT_EQ(window.DoneBar()->width(), 135);
    EXPECT_TRUE(window.TipLabel()->isVisibleTo(&window));
    // A Started signal for the next file resets the bar and clears the tip.
    emit window.Download().Started(U("next"));
    EXPECT_EQ(window.DoneBar()->width(), 0) << "the next file starts from zero";
    EXPECT_TRUE(window.TipLabel()->text().isEmpty());
}

TEST_F(Update, ClosingTheWindowStopsTheDownloads) {
    // One byte every 0.2 seconds makes the whole transfer take eight seconds; the window closes
    // itself 300 ms after the first download starts, so a finish under three seconds shows the
    // close cut the transfer off.
    WriteWeb(U("drip.php"), "<?php header('Content-Length: 40'); for ($i = 0; $i < 40; $i++) { echo 'x'; flush(); usleep(200000); }");
    WriteWeb(U("list.txt"), ("Pellimor update\n@.dic#" + server.Address() + "/drip.php?f=#/dat/\nstddic\n").toUtf8());
    const QByteArray before = install.ReadBytes(U("dat/stddic.dic"));
    ClassUpdate update;
    update.CurrUpdateVersion = U("12.5");
    update.CurrUpdateListURL = server.Address() + U("/list.txt");
    FormUpdate window(update, install.Path(QString()));
    // Connected before show() because showing the window starts the update.
    QObject::connect(&window.Download(), &CFileDownload::Started, &window,
                     [&window] { QTimer::singleShot(300, &window, &QWidget::close); });
    QElapsedTimer clock;
    clock.start();
    window.show();
    QTest::qWait(50); // the update runs, and ends, in here
    EXPECT_LT(clock.elapsed(), 3000) << "the download stopped when the window closed, not when the server did";
    EXPECT_FALSE(window.Download().IsBusy());
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), before);
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
    for (const auto& box : platform.boxes)
        EXPECT_NE(box.text, U("更新完成，重新启动程序就可以使用最新的功能和内容！"));
}

TEST_F(Update, TheWindowRefusesADictionaryThatLosesWordsAndSaysWhy) {
    // The served dictionary holds a single word, so installing it would lose studied words; the
    // window refuses it, keeps the old file and version, and shows exactly one box saying why.
    WriteWeb(U("files/stddic.dic"),
             ModuleCrpt::DataBytesOf(U("@ KALMIR DIC100\n@ 12.1\n@ 0\n@ 0\n@ 0\nzebra # ZEBRA # 斑马 # //"), false));
    WriteWeb(U("list.txt"), ("Pellimor update\n@.dic#" + server.Address() + "/files/#/dat/\nstddic\n").toUtf8());
    const QByteArray before = install.ReadBytes(U("dat/stddic.dic"));
    ClassUpdate update;
    update.CurrUpdateVersion = U("12.5");
    update.CurrUpdateListURL = server.Address() + U("/list.txt");
    FormUpdate window(update, install.Path(QString()));
    window.show();
    QTest::qWait(50); // the update runs, and ends, in here
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), before);
    EXPECT_FALSE(QFile::exists(install.Path(U("dat/update.dat"))));
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.last().text, U("更新没有安装：新的文件会让学过的单词或成绩丢失，原来的文件保持不变。"));
}

TEST_F(Update, TheCommandLineUpdatesAnInstallationOnce) {
    // The tool's update command uses the installation's server setting to install the published
    // 12.5 (dictionary replaced, zebra added, apple kept) and keeps replaced files under
    // usrdat/backup/update; a second run finds the version already reached.
    Publish("12.5");
    const auto runTool = [this] {
        QProcess tool;
        tool.start(U(PELLIMOR_DATA_TOOL), {U("update"), install.Path(QString())});
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    const QString said = runTool();
    EXPECT_TRUE(said.contains(U("added 1, replaced 1, kept 1, refused 0, failed 0")));
    EXPECT_TRUE(said.contains(U("the replaced files are kept in ") + install.Path(U("usrdat/backup/update"))));
    EXPECT_EQ(LocalVersion(), U("12.5"));
    EXPECT_EQ(install.ReadBytes(U("voice/zebra.enw")), GoodRecording());
    EXPECT_TRUE(runTool().contains(U("already at version 12.5")));
}

} // namespace
