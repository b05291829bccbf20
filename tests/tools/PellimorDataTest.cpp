#include "core/ModuleCrpt.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QString output;
};

// Run as on a build server or in a package build: without a runtime folder.
Result RunTool(const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(U("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(PELLIMOR_DATA_TOOL), args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QByteArray Plain(const QString& path) {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(path, bytes);
    ModuleCrpt::Scramble(bytes);
    return bytes;
}

QString ContentCopy(const QTemporaryDir& dir) {
    const QString target = dir.path() + QStringLiteral("/content");
    const QString source = QStringLiteral(PELLIMOR_FIXTURES "/content-mini");
    for (const QString& sub : {U(""), U("/courses"), U("/sample"), U("/help")}) {
        QDir().mkpath(target + sub);
        for (const QString& f : QDir(source + sub).entryList(QDir::Files))
            QFile::copy(source + sub + U("/") + f, target + sub + U("/") + f);
    }
    return target;
}

TEST(PellimorData, BuildsAFolderThatChecksClean) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    const Result built = RunTool({U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")});
    ASSERT_EQ(built.exitCode, 0) << built.output.toStdString();
    for (const char* file : {"dat/stddic.dic", "dat/usrdic.dic", "dat/update.dat", "dat/help.html",
                             "usrdat/wordbank.cik", "voice/ICECREAM.enw", "voice/THANKYOU.enw",
                             "voice/KIWI.enw", "pics/APPLE.enp", "sample/水果.txt"})
        EXPECT_TRUE(QFile::exists(folder + U("/") + U(file))) << file;
    EXPECT_FALSE(QFile::exists(folder + U("/pics/THANKYOU.enp"))) << "no emoji, no picture";
    for (const char* empty : {"usrpic", "deletedpics", "tmp", "font"})
        EXPECT_TRUE(QDir(folder + U("/") + U(empty)).isEmpty()) << empty;

    const QByteArray wav = Plain(folder + U("/voice/APPLE.enw"));
    EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE");
    EXPECT_TRUE(Plain(folder + U("/pics/APPLE.enp")).startsWith("\xFF\xD8"));

    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("words: 6\n")));
    EXPECT_TRUE(checked.output.contains(U("courses: 1, textbooks: 1, units: 1, unit words: 5")));
    EXPECT_TRUE(checked.output.contains(U("words without recording: 0")));
}

TEST(PellimorData, RebuildKeepsTheLearnersDataAndCheckFindsProblems) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    const QString content = ContentCopy(dir);
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);

    // A parent's own course and a learner's file must survive a rebuild.
    ASSERT_TRUE(ModuleCrpt::WriteDataText(folder + U("/usrdat/wordbank.cik"),
                                          U("{WORDBANK}\n12.0\n1\n{SERIES}\nMine\n\n1001\n\n{BOOK}\nB\n"
                                            "{UNIT}\nU\n0\n0\n0\napple\nbanana\nstrawberry\n{END_SERIES}\n{END}")));
    ASSERT_TRUE(ModuleCrpt::WriteDataText(folder + U("/usrdat/uname.dat"), U("learners")));
    const QByteArray saved = Plain(folder + U("/usrdat/wordbank.cik"));
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);
    EXPECT_EQ(Plain(folder + U("/usrdat/wordbank.cik")), saved);
    EXPECT_TRUE(QFile::exists(folder + U("/usrdat/uname.dat")));

    QFile::remove(folder + U("/voice/PEAR.enw"));
    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.output.contains(U("units with fewer than 4 words: 1")));
    EXPECT_TRUE(checked.output.contains(U("word bank words missing from the dictionary: 1")));
    EXPECT_TRUE(checked.output.contains(U("Mine / B / U: not in the dictionary: strawberry"))) << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("/usrdat/uname.dat，第 4 行：第 2 位学员的记录不完整")));
    EXPECT_TRUE(checked.output.contains(U("damaged files: 1")));
    EXPECT_TRUE(checked.output.contains(U("words without recording: 1")));
}

TEST(PellimorData, ACheckChangesNothingItFinds) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    ASSERT_EQ(RunTool({U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")}).exitCode, 0);
    // A rejected user dictionary line (its report would go to DEBUG/usrdic), a damaged word bank
    // header, and a dictionary only its plain source holds.
    QDir().mkpath(folder + U("/DEBUG/usrdic"));
    QFile::remove(folder + U("/dat/usrdic.dic"));
    ASSERT_TRUE(ModuleCrpt::WriteDataText(folder + U("/dat/usrdic.txt"), U("kiwi # 猕猴桃\nx1 # 坏")));
    QByteArray bank;
    ASSERT_TRUE(ModuleCrpt::ReadFileBytes(folder + U("/usrdat/wordbank.cik"), bank));
    bank[0] = static_cast<char>(bank[0] ^ 0x5A);
    QFile out(folder + U("/usrdat/wordbank.cik"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bank);
    out.close();
    const auto before = TestFiles::Snapshot(folder);

    const Result checked = RunTool({U("check"), folder});
    EXPECT_TRUE(checked.output.contains(U("wordbank.cik，第 1 行"))) << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("user dictionary line 2 rejected"))) << checked.output.toStdString();
    EXPECT_EQ(TestFiles::Snapshot(folder), before);
}

// Files an update must never carry, and names its list cannot: nothing is published at all.
TEST(PellimorData, PublishUpdateRefusesWhatItsListCannotCarry) {
    QTemporaryDir dir;
    const QString source = dir.path() + U("/source");
    for (const char* name : {"dat/stddic.dic", "usrdat/wordbank.cik", "voice/@apple.enw", "voice/a#b.enw",
                             "voice/ lead.enw", "voice/line\nbreak.enw"}) {
        QDir().mkpath(QFileInfo(source + U("/") + U(name)).absolutePath());
        QFile file(source + U("/") + U(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write("x");
    }
    for (const char* refused : {"usrdat/wordbank.cik", "voice/@apple.enw", "voice/a#b.enw", "voice/ lead.enw",
                                "voice/line\nbreak.enw"}) {
        QProcess tool;
        tool.setWorkingDirectory(source);
        const QString web = dir.path() + U("/web-") + QString::number(qHash(U(refused)));
        tool.start(QStringLiteral(PELLIMOR_DATA_TOOL), {U("publish-update"), web, U("--version"), U("12.5"),
                                                       U("--base-url"), U("http://127.0.0.1"), U("dat/stddic.dic"),
                                                       U(refused)});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 1) << refused;
        EXPECT_FALSE(QFile::exists(web + U("/pellimor100/updatelist.txt"))) << refused;
        EXPECT_FALSE(QFile::exists(web + U("/pellimor100/files/dat/stddic.dic"))) << "nothing published: " << refused;
    }
}

// Every word the tool prints is its own: a real fault still shows, Qt's chatter does not.
TEST(PellimorData, PrintsOnlyWhatItHasToSay) {
    QTemporaryDir dir;
    const QString folder = dir.path() + U("/install");
    const QString missing = dir.path() + U("/missing");
    const QString svg = dir.path() + U("/icon.svg");
    QFile icon(svg);
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><text y='12'>P</text></svg>");
    icon.close();
    const struct {
        QStringList args;
        int exitCode;
        QString output; // the whole of it; "*" for the check's figures
    } runs[] = {
        {{U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")}, 0, QString()},
        {{U("icon"), svg, dir.path() + U("/icon.png"), U("16")}, 0, QString()},
        {{U("check"), folder}, 0, U("*")},
        {{U("scramble"), missing, dir.path() + U("/out")}, 1, U("pellimor-data: cannot read ") + missing + U("\n")},
    };
    for (const auto& run : runs) {
        const Result result = RunTool(run.args);
        SCOPED_TRACE(run.args.join(U(" ")).toStdString());
        EXPECT_EQ(result.exitCode, run.exitCode);
        if (run.output == U("*"))
            EXPECT_TRUE(result.output.startsWith(U("words: "))) << result.output.toStdString();
        else
            EXPECT_EQ(result.output, run.output);
    }
}

TEST(PellimorData, ScrambleRoundTripAndUsage) {
    QTemporaryDir dir;
    const QString plain = dir.path() + U("/a.txt");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(600, 'x'));
    f.close();
    ASSERT_EQ(RunTool({U("scramble"), plain, dir.path() + U("/a.dat")}).exitCode, 0);
    ASSERT_EQ(RunTool({U("unscramble"), dir.path() + U("/a.dat"), dir.path() + U("/b.txt")}).exitCode, 0);
    QFile b(dir.path() + U("/b.txt"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray(600, 'x'));
    EXPECT_EQ(RunTool({U("scramble"), dir.path() + U("/missing"), dir.path() + U("/c")}).exitCode, 1);
    EXPECT_EQ(RunTool({U("frobnicate")}).exitCode, 2);
}

} // namespace
