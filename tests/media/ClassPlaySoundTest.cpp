/*
 * Runs ClassPlaySound against a ScriptedPlatform, which records plays, sleeps and message boxes
 * instead of performing them, with the files kept in a TempInstall folder. A word's recording is
 * installed scrambled as voice/KEY.enw. Reading it should play an unscrambled copy at tmp/KEY.wav,
 * pause after each play, and delete the copy. Other cases cover nested readings being dropped,
 * warnings for missing recordings, the built-in effect sounds, EZPlayWordSound, and
 * ChangePlaySpeed rewriting the two rate fields of a header.
 */
#include "core/ModuleCrpt.h"
#include "media/ClassPlaySound.h"
#include "core/WaveData.h"
#include "model/CWord.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A canonical 44-byte wave header followed by a few samples.
QByteArray Wave(quint32 rate, quint16 channels, quint16 bits, int samples = 8) {
    // The whole buffer starts as 0x10 bytes; the header fields are then written over the first 44,
    // leaving the samples nonzero.
    QByteArray w(44 + samples, '\x10');
    const auto put32 = [&w](int at, quint32 v) { qToLittleEndian<quint32>(v, w.data() + at); };
    const auto put16 = [&w](int at, quint16 v) { qToLittleEndian<quint16>(v, w.data() + at); };
    w.replace(0, 4, "RIFF");
    // The RIFF size counts everything after its own field: the other 36 header bytes plus the
    // samples.
    put32(4, 36 + samples);
    w.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    // The byte rate is rate·channels·bits/8, e.g. 22050·1·16/8 = 44100.
    put32(28, rate * channels * bits / 8);
    put16(32, channels * bits / 8);
    put16(34, bits);
    w.replace(36, 4, "data");
    put32(40, samples);
    return w;
}

// Members initialise in declaration order, so the temporary install and the scripted platform
// exist before the player instance is fetched.
class PlaySoundTest : public ::testing::Test {
protected:
    void InstallVoice(const char* key) {
        // Scramble works in place, so a copy is scrambled and wave stays plain for comparison with
        // what is played.
        QByteArray bytes = wave;
        ModuleCrpt::Scramble(bytes);
        install.WriteBytes(U("voice/") + U(key) + U(".enw"), bytes);
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassPlaySound& player = ClassPlaySound::Instance();
    const QByteArray wave = Wave(22050, 1, 16);
};

TEST_F(PlaySoundTest, ReadsTheRecordingAsOftenAsAskedWithAPauseAfterEach) {
    InstallVoice("ICECREAM");
    const struct {
        const char* text;
        int count;
        bool async;
    } cases[] = {{"ice-cream", 3, false}, {"Ice Cream", 1, false}, {"ICECREAM", 0, false}, {"ice cream", 1, true}};
    for (const auto& c : cases) {
        platform.played.clear();
        platform.sleptMilliseconds = 0;
        // ReadEnglishWord takes async by non-const reference, hence a local copy for each case.
        bool async = c.async;
        player.ReadEnglishWord(U(c.text), c.count, async);
        ASSERT_EQ(platform.played.size(), c.count) << c.text;
        for (const auto& playing : platform.played) {
            EXPECT_TRUE(playing.path.endsWith(U("/tmp/ICECREAM.wav"))) << c.text;
            EXPECT_EQ(playing.wave, wave) << "the temporary copy is the unscrambled recording";
            EXPECT_EQ(playing.wait, !c.async);
        }
        // Each play is followed by a 300 ms pause, so three plays sleep 900 ms.
        EXPECT_EQ(platform.sleptMilliseconds, 300 * c.count);
        EXPECT_FALSE(QFile::exists(install.Path(U("tmp/ICECREAM.wav")))) << "the temporary copy is deleted";
        EXPECT_TRUE(platform.boxes.isEmpty());
        EXPECT_FALSE(player.bReading());
    }
}

TEST_F(PlaySoundTest, AReadingDuringAReadingIsDropped) {
    InstallVoice("APPLE");
    InstallVoice("PEAR");
    bool sawReading = false;
    // The hook starts a second reading from inside a play; it must find a reading in progress and
    // be dropped, so only the two APPLE plays happen.
    platform.onPlay = [&] {
        sawReading = player.bReading();
        bool async = false;
        player.ReadEnglishWord(U("pear"), 1, async);
    };
    bool async = false;
    player.ReadEnglishWord(U("apple"), 2, async);
    platform.onPlay = nullptr;
    EXPECT_TRUE(sawReading);
    ASSERT_EQ(platform.played.size(), 2);
    EXPECT_TRUE(platform.played.at(1).path.endsWith(U("APPLE.wav")));
}

TEST_F(PlaySoundTest, WordsKnowWhetherTheyCanBeReadAndReadThemselves) {
    InstallVoice("APPLE");
    CWord apple;
    apple.English = U("APPLE");
    CWord pear;
    pear.English = U("PEAR");
    EXPECT_TRUE(apple.bCanRead());
    EXPECT_FALSE(pear.bCanRead());
    // bCanRead is checked before the word reader is installed, and ReadMe is called after it.
    ClassPlaySound::InstallWordReader();
    apple.ReadMe(2, false);
    EXPECT_EQ(platform.played.size(), 2);
}

// Kept in one test: once switched off, the report stays off for the life of the player.
TEST_F(PlaySoundTest, AMissingRecordingIsReportedUntilTheReportIsSwitchedOff) {
    bool async = false;
    // The queued answers go to the boxes in order: the first box, an information message, gets Ok,
    // and the second, a yes/no question, gets No, which keeps the warning on.
    platform.boxAnswers = {Platform::Answer::Ok, Platform::Answer::No};
    player.ReadEnglishWord(U("ghost"), 2, async);
    ASSERT_EQ(platform.boxes.size(), 2);
    EXPECT_EQ(platform.boxes.at(0).text, U("找不到单词的语音材料！"));
    EXPECT_EQ(platform.boxes.at(0).icon, Platform::Icon::Information);
    EXPECT_EQ(platform.boxes.at(1).title, U("找不到单词的语音材料"));
    EXPECT_EQ(platform.boxes.at(1).buttons, Platform::Buttons::YesNo);
    EXPECT_TRUE(platform.played.isEmpty());
    // Nothing was played, so no pause was taken either.
    EXPECT_EQ(platform.sleptMilliseconds, 0);
    EXPECT_TRUE(player.WarnsNoVoice());

    // Answering Yes to the question switches the warning off.
    platform.boxAnswers = {Platform::Answer::Ok, Platform::Answer::Yes};
    player.ReadEnglishWord(U("ghost"), 1, async);
    EXPECT_EQ(platform.boxes.size(), 4);
    EXPECT_FALSE(player.WarnsNoVoice());

    player.ReadEnglishWord(U("ghost"), 3, async);
    EXPECT_EQ(platform.boxes.size(), 4) << "silent now";
    EXPECT_TRUE(platform.played.isEmpty());
    // The earlier calls slept nothing, so the 900 ms are this call's three 300 ms pauses, taken
    // although nothing plays.
    EXPECT_EQ(platform.sleptMilliseconds, 900);
}

TEST_F(PlaySoundTest, EffectSoundsComeFromInsideTheProgram) {
    const struct {
        void (*play)();
        int rate, channels, bits;
        double minSeconds, maxSeconds;
    } cases[] = {
        {[] { ClassPlaySound::Instance().SuceessSound(); }, 22050, 2, 16, 1.7, 2.1},
        {[] { ClassPlaySound::Instance().FailedSound(); }, 11025, 1, 8, 0.4, 0.6},
        {[] { ClassPlaySound::Instance().PlaySelectionSound(12345); }, 22050, 1, 16, 0.02, 0.05},
    };
    for (const auto& c : cases) {
        platform.played.clear();
        c.play();
        ASSERT_EQ(platform.played.size(), 1);
        EXPECT_TRUE(platform.played.first().wait);
        WaveData data;
        ASSERT_TRUE(data.Parse(platform.played.first().wave));
        EXPECT_EQ(data.sampleRate, c.rate);
        EXPECT_EQ(data.channels, c.channels);
        EXPECT_EQ(data.bitsPerSample, c.bits);
        // The duration is the data bytes over the byte rate, e.g. about 5512 bytes at 11025 bytes
        // a second is 0.5 s.
        const double seconds = data.samples.size() / static_cast<double>(data.ByteRate());
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

TEST_F(PlaySoundTest, EZPlayPlaysAPlainFileOfTheTemporaryFolder) {
    install.WriteBytes(U("tmp/hello.wav"), wave);
    bool async = true;
    // The padded name is looked up as tmp/hello.wav, and async true means the platform is not told
    // to wait.
    player.EZPlayWordSound(U("  hello "), async);
    ASSERT_EQ(platform.played.size(), 1);
    EXPECT_FALSE(platform.played.first().wait);
    // A name with no file in the temporary folder plays nothing.
    player.EZPlayWordSound(U("missing"), async);
    EXPECT_EQ(platform.played.size(), 1);
}

TEST_F(PlaySoundTest, ChangePlaySpeedRewritesTheRateFields) {
    const struct {
        quint32 rate;
        quint16 channels, bits;
        double factor;
        quint32 newRate, newByteRate;
    } cases[] = {
        {22050, 1, 16, 1.5, 33075, 66150},
        {11025, 1, 8, 0.5, 5512, 5512},    // 5512.5 ties to even
        {22050, 2, 16, 1.25, 27562, 110248}, // 27562.5 ties to even
        {3, 1, 16, 0.5, 2, 4},             // 1.5 ties to 2
        {44100, 2, 16, 1.0, 44100, 176400},
    };
    for (const auto& c : cases) {
        const QByteArray original = Wave(c.rate, c.channels, c.bits);
        install.WriteBytes(U("tmp/speed.wav"), original);
        EXPECT_EQ(player.ChangePlaySpeed(install.Path(U("tmp/speed.wav")), c.factor), 0.0);
        const QByteArray changed = install.ReadBytes(U("tmp/speed.wav"));
        // The new rate rounds rate·factor half to even, and the new byte rate is that times the
        // block align, e.g. 27562·4 = 110248.
        EXPECT_EQ(qFromLittleEndian<quint32>(changed.constData() + 24), c.newRate) << c.rate << " " << c.factor;
        EXPECT_EQ(qFromLittleEndian<quint32>(changed.constData() + 28), c.newByteRate) << c.rate << " " << c.factor;
        // Only the rate fields at bytes 24 and 28 may differ; everything else in the file stays
        // the same.
        EXPECT_EQ(changed.left(24), original.left(24));
        EXPECT_EQ(changed.mid(32), original.mid(32));
    }
    // A header cut short and 60 bytes that are not a wave must both be left unchanged.
    for (const QByteArray& bad : {QByteArray("RIFF1234WAVE"), QByteArray(60, 'x')}) {
        install.WriteBytes(U("tmp/bad.wav"), bad);
        player.ChangePlaySpeed(install.Path(U("tmp/bad.wav")), 2.0);
        EXPECT_EQ(install.ReadBytes(U("tmp/bad.wav")), bad);
    }
}

} // namespace
