/*
 * Tests ModuleCrpt's byte scrambling, GBK text coding and data-file reading and writing. Scramble
 * is checked as its own inverse with a key that restarts every 255 bytes. EncodeText and
 * DecodeText are checked against the GB18030 converter, with the lone 0x80 byte as the one
 * exception. UndoTextConversion is checked against LF-to-CRLF copies. CrptFileCopy, WriteDataText
 * and ReadDataLines are run on files in a TempInstall tree, covering extension-based scrambling,
 * letter case, a write failing in a child process and malformed input.
 */
#include "core/ModuleCrpt.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ModuleCrpt;

namespace {

QByteArray RandomBytes(int size, quint32 seed) {
    // A fixed seed gives the same bytes on every run, so a failing seed can be replayed.
    QRandomGenerator rng(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng.bounded(256));
    return bytes;
}

TEST(Scramble, IsItsOwnInverseAndRestartsEvery255Bytes) {
    const QByteArray original = RandomBytes(5000, 7);
    QByteArray bytes = original;
    Scramble(bytes);
    EXPECT_NE(bytes, original);
    Scramble(bytes);
    EXPECT_EQ(bytes, original);

    // Scrambling zeros shows the key itself: byte n becomes n mod 255, so offset 256 gives 1 and
    // offset 510 gives 0.
    QByteArray zeros(600, '\0');
    Scramble(zeros);
    const struct {
        int offset;
        int key;
    } keys[] = {{0, 0}, {1, 1}, {254, 254}, {255, 0}, {256, 1}, {509, 254}, {510, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(static_cast<unsigned char>(zeros.at(k.offset)), k.key) << k.offset;
}

// A careless copy puts a CR before every LF byte of a scrambled file; the conversion is undone,
// and a file that did not go through one is never touched, whatever its bytes.
TEST(UndoTextConversion, RestoresConvertedFilesAndLeavesOthersAlone) {
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("@ursid - %1\n小明\n1001-0-0-%2-0-4\n").arg(i % 3 + 1).arg(i);
    int converted = 0;
    // Stepping by 37 cuts the 400 records at many places inside a line, not only at line ends.
    for (int length = 1; length < text.size(); length += 37) {
        const QByteArray written = DataBytesOf(text.left(length), false);
        QByteArray same = written;
        EXPECT_FALSE(UndoTextConversion(same)) << length;
        EXPECT_EQ(same, written);
        QByteArray copied = written;
        copied.replace("\n", "\r\n");
        // A prefix whose bytes hold no LF cannot show a conversion and is skipped. converted
        // counts the rest, so the loop cannot pass without testing anything.
        if (copied == written)
            continue;
        ++converted;
        EXPECT_TRUE(UndoTextConversion(copied)) << length;
        EXPECT_EQ(copied, written) << length;
    }
    EXPECT_GT(converted, 100);
    // Bytes that merely look converted lack the closing line break once the CRs are out.
    for (quint32 seed = 0; seed < 200; ++seed) {
        // Each of the 200 seeds gives different bytes, and a true result for any of them would
        // mean a file that was never converted gets altered.
        QByteArray random = RandomBytes(300, seed).replace("\n", "\r\n");
        EXPECT_FALSE(UndoTextConversion(random)) << seed;
    }
}

TEST(EncodeText, MatchesTheConverterCharacterByCharacter) {
    QString text = U("abc 苹果；€ ÿ ˈæpl 𠀀 end");
    // A lone high surrogate is followed by "x", so the encoder has to handle the broken pair in
    // mid-text and not only at the end.
    text += QChar(0xD800); // a lone surrogate half
    text += U("x");
    QStringEncoder encoder("GB18030");
    // All as the converter writes it, but the euro sign as Windows' GBK byte.
    const QByteArray expected = QByteArray(encoder.encode(text)).replace("\xA2\xE3", "\x80");
    EXPECT_EQ(EncodeText(text), expected);
    EXPECT_EQ(EncodeText(text), expected) << "the second time from the table";
    // Every start, so that runs of ASCII end at every place of the four-character step.
    for (qsizetype k = 1; k < text.size(); ++k) {
        // A tail starting at a low surrogate would split the pair of the supplementary character,
        // so those starts are skipped.
        if (text.at(k).isLowSurrogate())
            continue;
        const QString tail = text.mid(k);
        EXPECT_EQ(EncodeText(tail), QByteArray(encoder.encode(tail)).replace("\xA2\xE3", "\x80")) << k;
    }
    // The characters outside GBK's two-byte range must come back unchanged after encoding and
    // decoding.
    EXPECT_EQ(DecodeText(EncodeText(U("ˈæpl 𠀀"))), U("ˈæpl 𠀀"));
}

TEST(DecodeText, ALone0x80IsTheEuroSignBothWays) {
    // 0x80 means the euro sign only when it stands alone. After lead byte 0x81 it is a trail byte,
    // and after a complete four-byte character it stands alone again.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"alone", QByteArray("\x80"), "€"},
        {"between letters", QByteArray("5\x80 each"), "5€ each"},
        {"after a two-byte character", QByteArray("\xB9\xFB\x80"), "果€"},
        {"second byte of a character", QByteArray("\x81\x80"), "亐"},
        {"inside a four-byte character", QByteArray("\x81\x30\x81\x30\x80"), "\xC2\x80€"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeText(c.bytes), U(c.text)) << c.name;
        EXPECT_EQ(EncodeText(DecodeText(c.bytes)), c.bytes) << c.name << ": written back byte for byte";
    }
}

TEST(DecodeForeignText, ReadsUtf8AndUtf16FromElsewhereAndGbkAsBefore) {
    const QString text = U("# 第一单元\napple # 苹果");
    // WriteBom puts the byte order mark in front, which is how the UTF-16 case is told apart from
    // GBK.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-8 without", text.toUtf8()},
        {"UTF-16 with a mark", QByteArray(utf16.encode(text))},
        {"GBK", EncodeText(text)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeForeignText(c.bytes), text) << c.name;
    EXPECT_EQ(DecodeForeignText("plain\x80"), U("plain€")) << "not UTF-8: the data files' code page";
}

TEST(CrptFileCopy, ScramblesIntoTargetAndMovesPlainTargets) {
    TempInstall install;
    install.WriteBytes(U("tmp/src.bin"), "hello world");
    // A ".dic" target is scrambled and the source is kept, and the call returns true.
    ASSERT_TRUE(CrptFileCopy(install.Path(U("tmp/src.bin")), install.Path(U("dat/out.dic"))));
    QByteArray expected("hello world");
    Scramble(expected);
    EXPECT_EQ(install.ReadBytes(U("dat/out.dic")), expected);
    EXPECT_TRUE(QFileInfo::exists(install.Path(U("tmp/src.bin"))));

    // A plain target is a move and reports False.
    EXPECT_FALSE(CrptFileCopy(install.Path(U("tmp/src.bin")), install.Path(U("dat/out.txt"))));
    EXPECT_EQ(install.ReadBytes(U("dat/out.txt")), QByteArray("hello world"));
    EXPECT_FALSE(QFileInfo::exists(install.Path(U("tmp/src.bin"))));

    EXPECT_FALSE(CrptFileCopy(install.Path(U("tmp/none")), install.Path(U("dat/x.dic"))));
    // A blank source path fails like a missing source, and neither one leaves a target behind.
    EXPECT_FALSE(CrptFileCopy(U("  "), install.Path(U("dat/x.dic"))));
    EXPECT_FALSE(QFileInfo::exists(install.Path(U("dat/x.dic"))));

    install.WriteBytes(U("tmp/empty"), "");
    // An empty source still counts as a copy and gives an empty target.
    EXPECT_TRUE(CrptFileCopy(install.Path(U("tmp/empty")), install.Path(U("dat/empty.dic"))));
    EXPECT_TRUE(install.ReadBytes(U("dat/empty.dic")).isEmpty());
}

struct RoundTrip {
    const char* name;
    bool scrambled;
    // PrintTo makes gtest print a case by its file name instead of its raw bytes.
    friend void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }
};

class DataTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DataTextRoundTrip, WritesGbkWithFinalLineBreak) {
    TempInstall install;
    const QString relative = U("usrdat/") + U(GetParam().name);
    const QString text = U("苹果 # 红色\napple\nb");
    ASSERT_TRUE(WriteDataText(install.Path(relative), text));

    // GBK bytes of the text followed by CR LF, scrambled unless the name ends in ".txt".
    QByteArray expected = QByteArray("\xC6\xBB\xB9\xFB # \xBA\xEC\xC9\xAB\napple\nb\r\n");
    if (GetParam().scrambled)
        Scramble(expected);
    EXPECT_EQ(install.ReadBytes(relative), expected);

    QStringList lines;
    ASSERT_TRUE(ReadDataLines(install.Path(relative), lines));
    // The trailing empty string comes from the CR LF written after the last line, so a file that
    // ends in a line break reads back with one extra empty line.
    EXPECT_EQ(lines, (QStringList{U("苹果 # 红色"), U("apple"), U("b"), QString()}));
    // Exactly one file in usrdat means the write left no other file beside the target.
    EXPECT_EQ(QDir(install.Path(U("usrdat"))).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, DataTextRoundTrip,
                         ::testing::Values(RoundTrip{"words.dat", true},
                                           RoundTrip{"words.txt", false},
                                           RoundTrip{"words.TXT", true}),
                         [](const auto& info) {
                             // The file names contain a dot, which gtest does not accept in a test
                             // name, so the names are built from the kind and the index.
                             return std::string(info.param.scrambled ? "scrambled" : "plain") +
                                    std::to_string(info.index);
                         });

TEST(WriteDataText, BlankTextOrMissingFolderWritesNothing) {
    TempInstall install;
    const QString path = install.Path(U("usrdat/uname.dat"));
    ASSERT_TRUE(WriteDataText(path, U("old")));
    const QByteArray before = install.ReadBytes(U("usrdat/uname.dat"));
    // Text that is blank or empty returns false and leaves the previous file byte for byte.
    EXPECT_FALSE(WriteDataText(path, U("    ")));
    EXPECT_FALSE(WriteDataText(path, QString()));
    EXPECT_EQ(install.ReadBytes(U("usrdat/uname.dat")), before);

    EXPECT_FALSE(WriteDataText(install.Path(U("nofolder/x.dat")), U("text")));
    // A failed write into a missing folder creates neither that folder nor anything in tmp.
    EXPECT_FALSE(QFileInfo::exists(install.Path(U("nofolder"))));
    EXPECT_TRUE(QDir(install.Path(U("tmp"))).isEmpty());
}

TEST(WriteDataText, ReplacesTheExistingFileWhateverItsLetterCase) {
    TempInstall install;
    install.WriteBytes(U("usrdat/UNAME.DAT"), "old");
    ASSERT_TRUE(WriteDataText(install.Path(U("usrdat/uname.dat")), U("new")));
    // The existing file keeps its upper-case name rather than gaining a lower-case twin.
    EXPECT_EQ(QDir(install.Path(U("usrdat"))).entryList(QDir::Files), QStringList{U("UNAME.DAT")});
    QStringList lines;
    // Reading resolves a differently cased folder and file name as well.
    ASSERT_TRUE(ReadDataLines(install.Path(U("USRDAT/Uname.dat")), lines));
    EXPECT_EQ(lines.first(), U("new"));
}

// A save that fails midway (file-size limit in a child process) leaves the old file whole.
TEST(WriteDataText, FailedSaveKeepsOldContent) {
    TempInstall install;
    const QString path = install.Path(U("usrdat/wordbank.cik"));
    ASSERT_TRUE(WriteDataText(path, U("old content")));
    const QByteArray before = install.ReadBytes(U("usrdat/wordbank.cik"));

    // Forking confines the file-size limit to the child, so the parent can still read and check
    // the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so WriteDataText sees the failure.
        signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes against 200000 characters makes the write fail partway through rather than at
        // the start.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = WriteDataText(path, QString(200000, QLatin1Char('x')));
        // Exit code 0 means the failure was reported, and 1 means a truncated save was reported as
        // written.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed save was reported as written";
    EXPECT_EQ(install.ReadBytes(U("usrdat/wordbank.cik")), before);
    EXPECT_EQ(QDir(install.Path(U("usrdat"))).entryList(QDir::Files).size(), 1);
}

TEST(ReadDataLines, BadInputGivesFalseOrLinesWithoutCrashing) {
    TempInstall install;
    QStringList lines;
    install.WriteBytes(U("dat/empty.dic"), "");
    // An empty file, a missing file, a folder and a blank path each read as false.
    EXPECT_FALSE(ReadDataLines(install.Path(U("dat/empty.dic")), lines));
    EXPECT_FALSE(ReadDataLines(install.Path(U("dat/missing.dic")), lines));
    EXPECT_FALSE(ReadDataLines(install.Path(U("dat")), lines)); // a folder
    EXPECT_FALSE(ReadTextLines(install.Path(U("dat")), lines));
    EXPECT_FALSE(ReadDataLines(U("   "), lines));

    install.WriteBytes(U("dat/cr.txt"), "\r");
    EXPECT_FALSE(ReadDataLines(install.Path(U("dat/cr.txt")), lines));

    install.WriteBytes(U("dat/random.dic"), RandomBytes(100000, 3));
    EXPECT_TRUE(ReadDataLines(install.Path(U("dat/random.dic")), lines));

    // The invalid bytes spoil only their own line, and the LF still splits the text into two
    // lines.
    install.WriteBytes(U("dat/invalid.txt"), "ab\xFF\x81\x30\xA1\ncd");
    ASSERT_TRUE(ReadDataLines(install.Path(U("dat/invalid.txt")), lines));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(U("ab")));
    EXPECT_EQ(lines.at(1), U("cd"));

    const QString longLine(10 * 1024 * 1024, QLatin1Char('z'));
    ASSERT_TRUE(WriteDataText(install.Path(U("dat/long.dic")), longLine));
    ASSERT_TRUE(ReadDataLines(install.Path(U("dat/long.dic")), lines));
    // Two lines are expected because the final CR LF from WriteDataText adds an empty one after
    // the 10 MiB line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), longLine.size());
}

TEST(ReadDataLines, HasNoLineLimitAndKeepsCharactersOutsideGbk) {
    TempInstall install;
    QStringList many;
    for (int i = 0; i < 70000; ++i)
        many << QString::number(i);
    const QString rare = U("𠀀 €");
    many << rare;
    ASSERT_TRUE(WriteDataText(install.Path(U("usrdat/big.dat")), many.join(QLatin1Char('\n'))));
    QStringList lines;
    ASSERT_TRUE(ReadDataLines(install.Path(U("usrdat/big.dat")), lines));
    // 70000 numbers, the line of rare characters and the empty line after the final break give
    // 70002, which is past 65535, so the count of lines is not held to 16 bits.
    ASSERT_EQ(lines.size(), 70002);
    EXPECT_EQ(lines.at(69999), U("69999"));
    EXPECT_EQ(lines.at(70000), rare);
}

} // namespace
