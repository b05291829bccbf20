/*
 * Tests read-along (跟读) on the study screen. The button records the learner through the scripted
 * platform and judges the recording against the current word. It then shows stars or "再试一次" and
 * stores learner 1's best stars in usrdat/ReadAlong-1.txt. The fixture loads a dictionary with
 * voices, signs learner 1 in and makes a five-word unit current, so FormPellimor opens on "cat".
 * Each listen takes one recording queued in platform.recordings. The platform counts the sounds
 * played, the recording limits and the message boxes. Other tests cover the sound-hint text, a
 * missing microphone, the stars beside the word, the unit-wide practice with its summary, and the
 * tip window.
 */
#include "media/ClassPlaySound.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReadAlongStars.h"
#include "screens/FormPellimor.h"
#include "screens/FormTip.h"
#include "screens/Navigator.h"
#include "screens/PellimorCtl.h"
#include "screens/ReadAlongCtl.h"
#include "screens/UC_MainTool.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/HeardSpeech.h"
#include "support/TempInstall.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Order matters: the form opens on "cat", Right moves to "dog", practice walks all five in turn,
// and GetWordByID(1) in the tip test gives "dog".
const char* const UnitWords[] = {"cat", "dog", "bird", "fish", "horse"};
// These exact texts are what the tests expect in message boxes: the first after a silent
// recording, the second after a quiet room, the third when no recording can be made.
const QString NoSoundText = U("麦克风没有听到声音。\n请检查麦克风是否接好、是否被关掉了，然后跟着大声读。");
const QString NoSpeechText = U("没有听清楚你读的词。\n请靠近麦克风，大声一点再读一次。");
const QString NoMicrophoneText = U("没有找到麦克风，跟读要用麦克风听你读。\n请接好麦克风，再按“跟读”。");

// Every recording these tests queue has its first field set true; only the samples differ.
Platform::SpeechRecording Heard(const QVector<qint16>& samples) {
    return {true, samples};
}

// Two seconds of a microphone that hears nothing.
Platform::SpeechRecording Silence() {
    // 2 * 16000 zero samples, which the tests expect to give NoSoundText.
    return Heard(QVector<qint16>(2 * 16000, 0));
}

// Two seconds of a quiet room: a working microphone that heard no word.
Platform::SpeechRecording QuietRoom() {
    QVector<qint16> room(2 * 16000);
    for (int i = 0; i < room.size(); ++i)
        room[i] = static_cast<qint16>((i * 7919) % 41 - 20);
    return Heard(room);
}

// The study screen on a unit of animal words, with recordings and a signed-in learner (ID 1).
class ReadAlong : public ::testing::Test {
protected:
    void SetUp() override {
        // Dictionary, sign-in and voices come before the words are added. An AddWord that fails
        // stops SetUp through ASSERT.
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        install.InstallDictionaryVoices();
        ClassPlaySound::InstallWordReader();
        for (const char* w : UnitWords) {
            CWord* word = nullptr;
            ASSERT_TRUE(unit.AddWord(U(w), word, QString()));
        }
        // Points at the fixture's own unit, so it is valid only while the fixture lives. Index 0
        // makes the study screen start on "cat".
        ModuleDB2::CurrUnit = &unit;
        ModuleDB2::CurrWordIndex = 0;
    }
    static QVector<qint16> Said(const char* text) {
        QVector<qint16> samples = HeardSpeech::Said(U(text));
        // More than 4000 samples, a quarter second at 16000 per second, guards against an empty
        // synthesis passing for silence.
        EXPECT_GT(samples.size(), 4000) << "the synthesiser said nothing for " << text;
        return samples;
    }
    // Learner 1's stars file. The tests compare it with its earlier bytes and expect it empty
    // while nothing is stored.
    QByteArray StarsFile() const { return install.ReadBytes(U("usrdat/ReadAlong-1.txt")); }
    int Played() const { return static_cast<int>(platform.played.size()); }
    QStringList BoxTexts() const {
        QStringList texts;
        for (const ScriptedPlatform::Box& box : platform.boxes)
            texts << box.text;
        return texts;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassUnit unit;
    Navigator navigator;
};

// The three things a child can do after pressing 跟读 on "cat", through the button itself.
TEST_F(ReadAlong, TheButtonStarsTheWordAndAsksAgainForAnotherWordOrSilence) {
    // The cases run in order on one form, so "silence again" depends on the previous case having
    // already shown NoSoundText.
    const struct {
        const char* name;
        Platform::SpeechRecording heard;
        bool accepted;
        QStringList boxes;
    } cases[] = {
        {"the word itself", Heard(Said("cat")), true, {}},
        {"another word of the unit", Heard(Said("horse")), false, {}},
        {"silence", Silence(), false, {NoSoundText}},
        {"silence again: told only once", Silence(), false, {}},
        {"a quiet room: the microphone works, the child is asked to speak up", QuietRoom(), false, {NoSpeechText}},
    };
    FormPellimor form(navigator);
    form.show();
    QTest::qWait(20);
    PellimorCtl& panel = *form.Panel();
    ASSERT_EQ(panel.myWord->UserEn, U("cat"));
    ReadAlongCtl& readAlong = *panel.ReadAlong();
    EXPECT_EQ(readAlong.Button()->text(), U("跟读"));
    EXPECT_FALSE(readAlong.Button()->icon().isNull());
    QString whileListening;
    // Records the label's text at the moment of recording, to prove "请跟读…" is shown while
    // listening.
    platform.onRecord = [&] { whileListening = readAlong.ResultLabel()->text(); };
    // Before each click the test takes a snapshot of the stars file and the play count, clears the
    // boxes and queues exactly one recording.
    for (const auto& c : cases) {
        const QByteArray before = StarsFile();
        const int played = Played();
        platform.boxes.clear();
        platform.recordings = {c.heard};
        QTest::mouseClick(readAlong.Button(), Qt::LeftButton);
        EXPECT_TRUE(platform.recordings.empty()) << c.name;
        // Each listen is started with a limit of 3000.
        EXPECT_EQ(platform.recordLimits.last(), 3000) << c.name;
        EXPECT_EQ(whileListening, U("请跟读…")) << c.name;
        EXPECT_EQ(BoxTexts(), c.boxes) << c.name;
        const QString result = readAlong.ResultLabel()->text();
        // An accepted turn plays the word once and stores the star count with the upper-cased
        // word. For example, "★★☆" must write "2 CAT\r\n", and the panel's stars label must match.
        if (c.accepted) {
            EXPECT_TRUE(QRegularExpression(U("^(★★★|★★☆|★☆☆)$")).match(result).hasMatch()) << c.name << " " << result.toStdString();
            EXPECT_EQ(Played() - played, 1) << c.name << ": the word before listening";
            EXPECT_EQ(StarsFile(), QString::number(result.count(QChar(0x2605))).toUtf8() + " CAT\r\n") << c.name;
            EXPECT_EQ(panel.StarsLabel()->text(), result) << c.name;
        } else {
            EXPECT_EQ(result, U("再试一次")) << c.name;
            EXPECT_EQ(Played() - played, 2) << c.name << ": the word before listening and again after";
            EXPECT_EQ(StarsFile(), before) << c.name << ": nothing stored";
        }
        EXPECT_TRUE(readAlong.Button()->isEnabled()) << c.name;
    }
    // The later rejected cases did not erase the accepted turn.
    EXPECT_FALSE(StarsFile().isEmpty()) << "the accepted turn stays the word's best";
}

TEST(ReadAlongSoundHint, MarksTheWeakLettersAndHintsAtCommonSlips) {
    // Builds a judged result directly, so SoundHintText is tested without recording. first and
    // count pick the weak letters of the word.
    const auto turn = [](bool accepted, int stars, int first, int count, const char* phone, bool atEnd) {
        ReadAlongTurn::Result result;
        result.outcome = accepted ? ReadAlongJudge::Outcome::Accepted : ReadAlongJudge::Outcome::Rejected;
        result.stars = stars;
        result.weakFirst = first;
        result.weakCount = count;
        result.weakPhone = QString::fromLatin1(phone);
        result.weakAtEnd = atEnd;
        return result;
    };
    const struct {
        const char* word;
        ReadAlongTurn::Result result;
        const char* marked; // the letters shown red, "" for no hint at all
        const char* hint;   // the start of the Chinese hint, "" for none
    } cases[] = {
        {"three", turn(true, 2, 0, 2, "TH", false), "th", "th："},
        {"very", turn(false, 0, 0, 1, "V", false), "v", "v："},
        {"hello", turn(true, 1, 2, 2, "L", false), "ll", "l："},
        {"bed", turn(false, 0, 2, 1, "D", true), "d", "词尾的辅音"},
        {"apple", turn(true, 2, 0, 1, "AE", false), "a", ""},
        {"three", turn(true, 3, 0, 2, "TH", false), "", ""},
        {"three", turn(false, 0, 0, 0, "", false), "", ""},
        {"a<b", turn(false, 0, 1, 1, "L", false), "&lt;", "l："},
    };
    for (const auto& c : cases) {
        const QString text = ReadAlongCtl::SoundHintText(U(c.word), c.result);
        // Three stars, or no weak letters at all, must give no text.
        if (!*c.marked) {
            EXPECT_TRUE(text.isEmpty()) << c.word << ": " << text.toStdString();
            continue;
        }
        // The weak letters are wrapped in <b>. The "a<b" case shows the word is HTML-escaped, so
        // its letter 1 appears as "&lt;".
        EXPECT_TRUE(text.contains(QStringLiteral("<b>") + U(c.marked) + QStringLiteral("</b>"))) << text.toStdString();
        // A hint line after <br> must appear exactly when one is expected: "apple" is marked but
        // gets no line.
        EXPECT_EQ(text.contains(QStringLiteral("<br>") + U(c.hint)), *c.hint != 0) << text.toStdString();
    }
}

// Nothing is queued, so both clicks try to record (two limits). Only the first click shows the
// box, and nothing is stored.
TEST_F(ReadAlong, WithoutAMicrophoneTheLearnerIsToldOnceAndNothingIsStored) {
    FormPellimor form(navigator);
    form.show();
    QTest::qWait(20);
    ReadAlongCtl& readAlong = *form.Panel()->ReadAlong();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(readAlong.Button(), Qt::LeftButton);
    EXPECT_EQ(platform.recordLimits.size(), 2);
    EXPECT_EQ(BoxTexts(), QStringList{NoMicrophoneText});
    EXPECT_EQ(readAlong.ResultLabel()->text(), U("没有麦克风"));
    EXPECT_TRUE(StarsFile().isEmpty());
}

// A better result replaces the stars beside the word; a worse one or a miss leaves them, and the
// next word shows its own.
TEST_F(ReadAlong, TheStarsBesideTheWordAreItsBest) {
    // Saves DOG 2 and CAT 3 for learner 1 before the form opens, so the label must come from the
    // file.
    ReadAlongStars stars;
    stars.Keep(U("DOG"), 2);
    stars.Keep(U("CAT"), 3);
    ASSERT_TRUE(stars.Save(1));
    FormPellimor form(navigator);
    form.show();
    QTest::qWait(20);
    PellimorCtl& panel = *form.Panel();
    EXPECT_EQ(panel.StarsLabel()->text(), U("★★★"));
    // A silent turn on "cat" must not lower the stored three stars.
    platform.recordings = {Silence()};
    QTest::mouseClick(panel.ReadAlong()->Button(), Qt::LeftButton);
    EXPECT_EQ(panel.StarsLabel()->text(), U("★★★"));
    QTest::keyClick(&form, Qt::Key_Right);
    ASSERT_EQ(panel.myWord->UserEn, U("dog"));
    EXPECT_EQ(panel.StarsLabel()->text(), U("★★☆"));
    EXPECT_TRUE(panel.ReadAlong()->ResultLabel()->text().isEmpty()) << "a new word starts without a result";
    // "bird" has nothing stored, so the label clears.
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_TRUE(panel.StarsLabel()->text().isEmpty());
}

// 跟读练习: each word in turn; a word not heard is played again and listened for once more.
TEST_F(ReadAlong, PracticeGoesThroughTheUnitAndSumsUp) {
    FormPellimor form(navigator);
    form.show();
    QTest::qWait(20);
    EXPECT_EQ(form.PracticeButton()->text(), U("跟读练习"));
    // Eight recordings for five words, since a rejected word gets one more try: cat 1, dog 2, bird
    // 2, fish 1, horse 2. Only dog's first silence shows NoSoundText; horse's silences add no box.
    platform.recordings = {Heard(Said("cat")),                        // cat: heard
                           Silence(),          Heard(Said("dog")),    // dog: the second try
                           Heard(Said("cat")), Heard(Said("cat")),    // bird: another word twice
                           Heard(Said("fish")),                       // fish
                           Silence(),          Silence()};            // horse: nothing
    const int played = Played();
    QTest::mouseClick(form.PracticeButton(), Qt::LeftButton);
    EXPECT_TRUE(platform.recordings.empty());
    EXPECT_EQ(Played() - played, 8) << "each word once per try";
    // Practice ends on the last word, horse, at index 4.
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 4);
    ASSERT_EQ(platform.boxes.size(), 2);
    EXPECT_EQ(platform.boxes[0].text, NoSoundText);
    const QString summary = platform.boxes[1].text;
    EXPECT_EQ(platform.boxes[1].title, U("跟读练习"));
    EXPECT_TRUE(summary.startsWith(U("跟读练习完成了！\n\n读了 5 个单词："))) << summary.toStdString();
    // Bird and horse are the two words never accepted; the other three are counted by stars.
    EXPECT_TRUE(summary.endsWith(U("再试一次：2 个"))) << summary.toStdString();
    ReadAlongStars stars;
    stars.Load(1);
    const std::array<int, 4> counts = stars.Counts();
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(summary.contains(QStringLiteral("：%1 个").arg(counts[static_cast<size_t>(n)]))) << n;
    EXPECT_EQ(stars.Stars(U("BIRD")) + stars.Stars(U("HORSE")), 0);
    // After the run the button text is back and the toolbar is enabled again.
    EXPECT_EQ(form.PracticeButton()->text(), U("跟读练习"));
    EXPECT_TRUE(form.Toolbar()->isEnabled());
}

TEST_F(ReadAlong, PracticeWithoutAMicrophoneStopsAtOnce) {
    FormPellimor form(navigator);
    form.show();
    QTest::qWait(20);
    QTest::mouseClick(form.PracticeButton(), Qt::LeftButton);
    // The first failed recording stops practice: one try, one box, still on "cat".
    EXPECT_EQ(platform.recordLimits.size(), 1);
    EXPECT_EQ(BoxTexts(), QStringList{NoMicrophoneText});
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
}

TEST_F(ReadAlong, TheTipWindowHasTheButtonToo) {
    CWord* word = nullptr;
    // ID 1 is the second word added, "dog", matching the recording queued below.
    unit.GetWordByID(1, word);
    FormTip tip;
    tip.SetMyWord(word);
    tip.show();
    QTest::qWait(20);
    platform.recordings = {Heard(Said("dog"))};
    QTest::mouseClick(tip.ReadAlong()->Button(), Qt::LeftButton);
    EXPECT_TRUE(tip.ReadAlong()->ResultLabel()->text().startsWith(U("★")));
    ReadAlongStars stars;
    stars.Load(1);
    EXPECT_GT(stars.Stars(U("DOG")), 0);
}

} // namespace
