/*
 * Runs the pellimor-data tool as a child process against temporary folders and checks its exit
 * codes, its printed report and the files it leaves. Most tests first build an installation from
 * the fixture content, or from a copy of it that the test edits. They then change or damage that
 * installation and run check, publish-update, scramble or another command on it. Installed files
 * are stored scrambled, so the helpers turn them back into plain bytes before looking at
 * recordings, pictures or the word bank. A picture is judged by the box of pixels that differ from
 * its corner colour.
 */
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace {

// Exit code and everything the tool printed, with standard output and standard error merged into
// one text.
struct Result {
    int exitCode;
    QString output;
};

// Run as on a build server or in a package build: without a runtime folder.
Result RunTool(const QStringList& args) {
    // Each run starts from the test's own environment with only XDG_RUNTIME_DIR removed, so any
    // warning the tool would print about that folder shows up in the merged output that some tests
    // compare in full.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(U("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(PELLIMOR_DATA_TOOL), args);
    // Waits at most 120 s; the exit code and output are read whether or not the process finished
    // by then.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// Passes a stored file's bytes through ModuleCrpt::Scramble. The tests find plain content in the
// result: a RIFF header, a JPEG start, GB18030 text. The meaning test also uses the same call to
// scramble a changed word bank before writing it back, so here it undoes the stored form.
QByteArray Plain(const QString& path) {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(path, bytes);
    ModuleCrpt::Scramble(bytes);
    return bytes;
}

// Gives a test its own editable copy of the fixture content. Only the files directly in the top
// folder (the empty name) and in courses, sample, help and pictures are copied; deeper subfolders
// are not.
QString ContentCopy(const QTemporaryDir& dir) {
    const QString target = dir.path() + QStringLiteral("/content");
    const QString source = QStringLiteral(PELLIMOR_FIXTURES "/content-mini");
    for (const QString& sub : {U(""), U("/courses"), U("/sample"), U("/help"), U("/pictures")}) {
        QDir().mkpath(target + sub);
        for (const QString& f : QDir(source + sub).entryList(QDir::Files))
            QFile::copy(source + sub + U("/") + f, target + sub + U("/") + f);
    }
    return target;
}

// ASSERT_TRUE in a void helper returns only from the helper, so when the open fails this call ends
// without writing and the calling test carries on.
void AppendLine(const QString& path, const QString& line) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(line.toUtf8() + "\n");
}

// A word's picture lives under pics as its WordKey plus .enp; the unscrambled bytes are decoded as
// JPEG. A missing or undecodable file gives a null image, whose Ink box is empty.
QImage Picture(const QString& folder, const QString& word) {
    return QImage::fromData(Plain(folder + U("/pics/") + ModulePubFunc::WordKey(word) + U(".enp")), "JPEG");
}

// The box around every pixel that stands out from the card's face (its corner colour).
QRect Ink(const QImage& image) {
    // The corner pixel is taken as the card's background, so a drawing that reaches the corner
    // would shift every comparison.
    const QColor face = image.pixelColor(0, 0);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when its channel differences add up to more than 60. Against a white
            // face (255,255,255), a grey of (230,230,230) differs by 75 and counts, while
            // (240,240,240) differs by 45 and does not.
            if (std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) + std::abs(c.blue() - face.blue()) > 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    // Uniting one-pixel rectangles grows the bounding box; a blank card leaves it empty, with
    // width and height 0.
    return box;
}

TEST(PellimorData, BuildsAFolderThatChecksClean) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    // content-mini is built straight from the fixtures folder, which this test never edits.
    const Result built = RunTool({U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")});
    ASSERT_EQ(built.exitCode, 0) << built.output.toStdString();
    // Recording and picture names are the upper-case word keys with spaces dropped, as in THANKYOU
    // for "thank you".
    for (const char* file : {"dat/stddic.dic", "dat/usrdic.dic", "dat/update.dat", "dat/help.html",
                             "usrdat/wordbank.cik", "voice/ICECREAM.enw", "voice/THANKYOU.enw",
                             "voice/KIWI.enw", "pics/APPLE.enp", "sample/水果.txt"})
        EXPECT_TRUE(QFile::exists(folder + U("/") + U(file))) << file;
    EXPECT_FALSE(QFile::exists(folder + U("/pics/THANKYOU.enp"))) << "not in the picture table, no picture";
    EXPECT_TRUE(QFile::exists(folder + U("/pics/KIWI.enp"))) << "a user dictionary word has its picture too";
    // These folders are created by the build but must hold nothing.
    for (const char* empty : {"usrpic", "deletedpics", "tmp", "font"})
        EXPECT_TRUE(QDir(folder + U("/") + U(empty)).isEmpty()) << empty;

    const QByteArray wav = Plain(folder + U("/voice/APPLE.enw"));
    // A WAVE file starts with RIFF, and bytes 8 to 11 hold WAVE.
    EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE");
    // FF D8 is the start-of-image marker every JPEG file begins with.
    EXPECT_TRUE(Plain(folder + U("/pics/APPLE.enp")).startsWith("\xFF\xD8"));

    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
    // The newline keeps a count such as 60 from matching.
    EXPECT_TRUE(checked.output.contains(U("words: 6\n")));
    EXPECT_TRUE(checked.output.contains(U("courses: 1, textbooks: 1, units: 1, unit words: 5")));
    EXPECT_TRUE(checked.output.contains(U("words without recording: 0")));
    // Six words with one lacking a picture leave 5 of 6, printed as 83.3%.
    EXPECT_TRUE(checked.output.contains(U("words without picture: 1 (83.3% have one)"))) << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("units where two words show the same picture: 0")));
    EXPECT_TRUE(checked.output.contains(U("words 跟读 cannot spell: 0")));
}

// A keycap, a tag flag or a ZWJ person drawn in parts would stand side by side, twice as wide
// as it is high; the whole sequence is one picture.
TEST(PellimorData, EmojiSequencesDrawAsOnePicture) {
    QTemporaryDir dir;
    const QString content = ContentCopy(dir);
    // The table is cut back to its header, so the four cases below are its only lines and none of
    // them meets a picture the fixture already gave to the same word.
    QFile table(content + U("/pictures.tsv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("word\tkind\treference\tlicence\n");
    table.close();
    const struct {
        const char* word;
        const char* sequence;
    } cases[] = {
        {"apple", "1\xEF\xB8\x8F\xE2\x83\xA3"},                                 // keycap 1
        {"banana", "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5"
                   "\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF"},          // England
        {"pear", "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8F\xAB"},               // teacher
        {"ice-cream", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"}, // family
    };
    for (const auto& c : cases)
        AppendLine(content + U("/pictures.tsv"), U(c.word) + U("\temoji\t") + U(c.sequence) + U("\tOFL-1.1"));
    const QString folder = dir.path() + U("/install");
    const Result built = RunTool({U("build"), folder, content});
    ASSERT_EQ(built.exitCode, 0) << built.output.toStdString();
    for (const auto& c : cases) {
        const QRect ink = Ink(Picture(folder, U(c.word)));
        // Taller than 80 pixels means a real glyph was drawn and not a blank or a tiny fallback
        // mark.
        EXPECT_GT(ink.height(), 80) << c.word;
        // Integer arithmetic: an ink box 100 high passes only when narrower than 150, while two
        // parts drawn side by side come to about 200.
        EXPECT_LT(ink.width(), ink.height() * 3 / 2) << c.word << ": " << ink.width() << "x" << ink.height();
    }
}

// A table line the build cannot draw, or two words of a unit with one picture, stop the build
// with the line's fault.
TEST(PellimorData, FaultsOfThePictureTableStopTheBuild) {
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"thank you\tsticker\tk.png\tCC0-1.0", "line 7: unknown kind sticker"},
        {"mango\temoji\t\xF0\x9F\xA5\xAD\tOFL-1.1", "line 7: mango is in no dictionary"},
        {"apple\temoji\t\xF0\x9F\x8D\x8F\tOFL-1.1", "line 7: apple has a picture already"},
        {"thank you\tdrawing\tpictures/none.svg\tCC0-1.0", "line 7: no file "},
        {"thank you\tclipart\tnone/none.svg\tpublic domain", "line 7: no file /usr/share/openclipart/svg/none/none.svg"},
        {"thank you\temoji\t\xF0\x9F\xAB\xA9\tOFL-1.1", "line 7: the emoji font has no U+1FAE9"},
        {"thank you\temoji\t\xF0\x9F\x99\x8F", "line 7: needs a word, a kind, a reference and a licence"},
        {"thank you\temoji\t\xF0\x9F\x8D\x8E\tOFL-1.1", "Fruit: apple and thank you show the same picture"},
    };
    // Each case gets a fresh copy, so one appended line never meets another case's line.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString content = ContentCopy(dir);
        AppendLine(content + U("/pictures.tsv"), U(c.line));
        const Result built = RunTool({U("build"), dir.path() + U("/install"), content});
        EXPECT_EQ(built.exitCode, 1) << c.line;
        // contains and not equality, because the fault is printed inside a longer message; "no
        // file " ends in a space so that it matches whatever path follows.
        EXPECT_TRUE(built.output.contains(U(c.fault))) << built.output.toStdString();
    }
}

TEST(PellimorData, CheckFindsWordsOfAUnitShowingTheSamePicture) {
    QTemporaryDir dir;
    const QString folder = dir.path() + U("/install");
    ASSERT_EQ(RunTool({U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")}).exitCode, 0);
    QFile::remove(folder + U("/pics/PEAR.enp"));
    // PEAR gets APPLE's exact bytes, so two words of one unit now show the same picture.
    ASSERT_TRUE(QFile::copy(folder + U("/pics/APPLE.enp"), folder + U("/pics/PEAR.enp")));
    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.output.contains(U("迷你教程 / 第一册 / Fruit: the same picture for apple and pear")))
        << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("units where two words show the same picture: 1")));
}

// Two words of a unit with one meaning: the build stops, and the check lists the unit of an
// installation that has them.
TEST(PellimorData, WordsOfAUnitSharingAMeaningStopTheBuildAndTheCheckListsThem) {
    QTemporaryDir dir;
    const QString content = ContentCopy(dir);
    const QString vocabulary = content + U("/vocabulary.tsv");
    QFile table(vocabulary);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(table.readAll());
    table.close();
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Gives pear the meaning apple already has, in the same unit.
    table.write(QString(text).replace(U("pear\t梨"), U("pear\t苹果")).toUtf8());
    table.close();
    const Result refused = RunTool({U("build"), dir.path() + U("/refused"), content});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.contains(U("Fruit: apple and pear show the same meaning (苹果)"))) << refused.output.toStdString();

    const QString folder = dir.path() + U("/install");
    // The clean installation is built from the untouched fixtures, since the edited copy is the
    // one just refused.
    ASSERT_EQ(RunTool({U("build"), folder, QStringLiteral(PELLIMOR_FIXTURES "/content-mini")}).exitCode, 0);
    // The unit's word lines carry their meanings.
    QStringDecoder decode("GB18030");
    // The word bank is GB18030 text once unscrambled.
    QString bank = decode(Plain(folder + U("/usrdat/wordbank.cik")));
    ASSERT_TRUE(bank.contains(U("pear # 梨"))) << bank.toStdString();
    QStringEncoder encode("GB18030");
    QByteArray bytes = encode(bank.replace(U("pear # 梨"), U("pear # 苹果")));
    // Scrambled again before writing, because the tool reads the stored form.
    ModuleCrpt::Scramble(bytes);
    QFile file(folder + U("/usrdat/wordbank.cik"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.output.contains(U("迷你教程 / 第一册 / Fruit: the same meaning for apple and pear (苹果)")))
        << checked.output.toStdString();
    EXPECT_TRUE(checked.output.contains(U("units where two words show the same meaning: 1")));
}

// Every line of the real table became a picture with something on it, and nine words in ten
// have one.
TEST(PellimorData, TheDefaultInstallationShowsEveryPictureOfTheTable) {
    QFile table(QStringLiteral(PELLIMOR_CONTENT_DIR "/pictures.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // Drops the header line; SkipEmptyParts also drops the blank line after the last newline.
    const QStringList lines = QString::fromUtf8(table.readAll()).split(U("\n"), Qt::SkipEmptyParts).mid(1);
    // More than 1000 lines shows that the real table was read and not a fixture.
    ASSERT_GT(lines.size(), 1000);
    for (const QString& line : lines) {
        const QString word = line.section(U("\t"), 0, 0);
        const QImage image = Picture(U(PELLIMOR_INSTALL_DIR), word);
        // Every card is 400 by 250.
        ASSERT_EQ(image.size(), QSize(400, 250)) << word.toStdString();
        const QRect ink = Ink(image);
        // Ink wider or taller than 60 pixels means the card shows something; a wide but flat
        // drawing passes too.
        EXPECT_TRUE(ink.width() > 60 || ink.height() > 60) << word.toStdString() << " is nearly blank";
    }
    const Result checked = RunTool({U("check"), U(PELLIMOR_INSTALL_DIR)});
    const qsizetype at = checked.output.indexOf(U("have one)"));
    ASSERT_GT(at, 0) << checked.output.toStdString();
    // Takes the five characters after the last "(" before "have one)": "(83.3% have one)" gives
    // "83.3%" and then 83.3; "(100.0% have one)" gives "100.0".
    const double share = checked.output.mid(checked.output.lastIndexOf(U("("), at) + 1, 5).section(U("%"), 0, 0).toDouble();
    EXPECT_GE(share, 90.0) << checked.output.toStdString();
}

TEST(PellimorData, RebuildKeepsTheLearnersDataAndCheckFindsProblems) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    const QString content = ContentCopy(dir);
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);

    // A parent's own course and a learner's file must survive a rebuild.
    const QString zeros = U("000000000000000000000000000\n");
    // A course of one unit with three words, one of which (strawberry) is in no dictionary.
    ASSERT_TRUE(ModuleCrpt::WriteDataText(folder + U("/usrdat/wordbank.cik"),
                                          U("{WORDBANK}\n12.0\n1\n{SERIES}\nMine\n\n1001\n\n{BOOK}\nB\n{UNIT}\nU\n") +
                                              zeros + zeros + zeros +
                                              U("apple\nbanana\nstrawberry\n{END_SERIES}\n{END}")));
    ASSERT_TRUE(ModuleCrpt::WriteDataText(folder + U("/usrdat/uname.dat"), U("learners")));
    const QByteArray saved = Plain(folder + U("/usrdat/wordbank.cik"));
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);
    // The learner's word bank must come back byte for byte after the second build.
    EXPECT_EQ(Plain(folder + U("/usrdat/wordbank.cik")), saved);
    EXPECT_TRUE(QFile::exists(folder + U("/usrdat/uname.dat")));

    QFile::remove(folder + U("/voice/PEAR.enw"));
    const Result checked = RunTool({U("check"), folder});
    EXPECT_EQ(checked.exitCode, 1);
    // The three-word unit is the one below four.
    EXPECT_TRUE(checked.output.contains(U("units with fewer than 4 words: 1")));
    EXPECT_TRUE(checked.output.contains(U("word bank words missing from the dictionary: 1")));
    EXPECT_TRUE(checked.output.contains(U("Mine / B / U: not in the dictionary: strawberry"))) << checked.output.toStdString();
    // The single line "learners" matches no record, so the check reports it and then finds the
    // learner record incomplete.
    EXPECT_TRUE(checked.output.contains(U("/usrdat/uname.dat，第 1 行：无法识别，跳过了这一行：learners")));
    EXPECT_TRUE(checked.output.contains(U("/usrdat/uname.dat：第 2 位学员的记录不完整")));
    EXPECT_TRUE(checked.output.contains(U("damaged files: 1")));
    EXPECT_TRUE(checked.output.contains(U("words without recording: 1")));
}

// An empty word bank holds nothing of the learner's: a rebuild brings the standard courses back
// and keeps the empty file's copy.
TEST(PellimorData, AnEmptyWordBankIsBuiltAgain) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/install");
    const QString content = ContentCopy(dir);
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);
    const QByteArray built = Plain(folder + U("/usrdat/wordbank.cik"));
    QFile bank(folder + U("/usrdat/wordbank.cik"));
    // Opening with Truncate and closing at once leaves a file of zero bytes.
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bank.close();
    ASSERT_EQ(RunTool({U("build"), folder, content}).exitCode, 0);
    // The rebuilt bank equals the one of the first build, because an empty file is treated as
    // holding nothing to keep.
    EXPECT_EQ(Plain(folder + U("/usrdat/wordbank.cik")), built);
    const QStringList copies = QDir(folder + U("/usrdat/backup")).entryList({U("wordbank.cik.*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // Exactly one backup exists, and it is the empty file as it was.
    EXPECT_EQ(QFileInfo(folder + U("/usrdat/backup/") + copies.first()).size(), 0);
}

// An installed package cannot be written by its user; the learner's files live in the user's
// data folder, and the check reads them there as the program does. Under root the tool runs as
// "nobody", for whom the installation is as read-only as for a family's user.
TEST(PellimorData, CheckReadsTheLearnersFolderBesideAnInstallation) {
    QTemporaryDir dir;
    // Others get read and search rights on the temporary folder so that "nobody" can reach the
    // installation inside it.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString folder = dir.path() + QStringLiteral("/install");
    ASSERT_EQ(RunTool({U("build"), folder, ContentCopy(dir)}).exitCode, 0);
    const QString data = dir.path() + QStringLiteral("/data");
    QDir().mkpath(data + U("/pellimor/usrdat"));
    ModuleCrpt::WriteDataText(data + U("/pellimor/usrdat/WordStatus-1.wst"), U("@ursid - 1\nAPPLE#3#\x01"));
    const passwd* nobody = getpwnam("nobody");
    // Only under root and with a "nobody" account; otherwise the tool runs as the current user,
    // against an installation that is made read-only below.
    const bool asNobody = geteuid() == 0 && nobody;
    QDirIterator all(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        if (asNobody && path.startsWith(data)) {
            // The user folder is handed to "nobody" so that the tool can read its own learner
            // files there.
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        // Write bits come off every file and folder of the installation for owner, group and
        // others.
        if (path.startsWith(folder))
            QFile::setPermissions(path, QFile::permissions(path) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the user's data folder here, so the tool's AppDataLocation with application name
    // pellimor lands in data/pellimor.
    environment.insert(U("XDG_DATA_HOME"), data);
    environment.remove(U("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    if (asNobody) {
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        // Runs in the child between fork and exec; the group is set before the user, because once
        // it is no longer root the process may not change its group. A failure exits with 3.
        process.setChildProcessModifier([uid, gid] {
            if (setgid(gid) != 0 || setuid(uid) != 0)
                _exit(3);
        });
    }
    process.start(QStringLiteral(PELLIMOR_DATA_TOOL), {U("check"), folder});
    process.waitForFinished(120000);
    // Only standard output is read; this process's channels are not merged.
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // The status file's second line is the one the check must report, under the path in the user's
    // folder.
    EXPECT_TRUE(output.contains(data + U("/pellimor/usrdat/WordStatus-1.wst，第 2 行"))) << output.toStdString();
    EXPECT_TRUE(output.contains(U("damaged files: 1"))) << output.toStdString();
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
    // Flips bits of the first byte so that the header no longer reads correctly.
    bank[0] = static_cast<char>(bank[0] ^ 0x5A);
    QFile out(folder + U("/usrdat/wordbank.cik"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bank);
    out.close();
    // Taken after every change, so any file the check wrote, changed or removed (a report under
    // DEBUG/usrdic or a rebuilt usrdic.dic) would show in the comparison.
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
    // Names starting with @, holding # or a line break, or starting with a space, next to files an
    // update must not carry.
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
        // Relative names on the command line resolve inside the source folder.
        tool.setWorkingDirectory(source);
        // A separate output folder for each refused name keeps one case's files from hiding
        // another's.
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
        // The check's figures vary, so only their first line is tested.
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
    // 600 bytes of a single letter, so any byte the round trip loses or changes shows up in the
    // comparison.
    f.write(QByteArray(600, 'x'));
    f.close();
    ASSERT_EQ(RunTool({U("scramble"), plain, dir.path() + U("/a.dat")}).exitCode, 0);
    ASSERT_EQ(RunTool({U("unscramble"), dir.path() + U("/a.dat"), dir.path() + U("/b.txt")}).exitCode, 0);
    QFile b(dir.path() + U("/b.txt"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray(600, 'x'));
    EXPECT_EQ(RunTool({U("scramble"), dir.path() + U("/missing"), dir.path() + U("/c")}).exitCode, 1);
    // An unknown command exits with 2, apart from the 1 of a failed command.
    EXPECT_EQ(RunTool({U("frobnicate")}).exitCode, 2);
}

} // namespace
