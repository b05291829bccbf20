/*
 * Drives the word study screen, FormPellimor, with keys and mouse clicks over a unit built from
 * the first few fixture words. It checks the strip of small cards, the position labels, the tips
 * at both ends of the unit, reading aloud, phonetic display and the toolbar. The position is held
 * in ModuleDB2::CurrWordIndex and ModuleDB2::CurrUnit, which MakeUnit sets before a form is built;
 * learner settings are read from and written back to ModuleDB2::CurrUser. Reading aloud is
 * observed through the scripted platform's list of played sounds, and toolbar screens through
 * stubs registered on the Navigator.
 */
#include "model/ModuleDB2.h"
#include "core/PhoneticText.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "screens/FormPellimor.h"
#include "screens/Navigator.h"
#include "screens/PellimorCtl.h"
#include "screens/UC_MainTool.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"
#include "support/ChineseText.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// MakeUnit takes the first n entries, so n may be at most 21; the 20-word unit reaches "Mr." but
// not "o'clock", and AddWord must accept both spellings with punctuation.
const char* const FixtureWords[] = {"apple", "banana", "orange", "pear",   "grape", "peach", "lemon",
                                    "melon", "cat",    "dog",    "bird",   "fish",  "duck",  "horse",
                                    "red",   "blue",   "green",  "yellow", "zoo",   "Mr.",   "o'clock"};

// A study screen over a unit of the fixture words, with recordings and a signed-in learner.
class StudyTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        install.InstallDictionaryVoices();
        ClassPlaySound::InstallWordReader();
    }
    void MakeUnit(int words) {
        for (int i = 0; i < words; ++i) {
            CWord* w = nullptr;
            ASSERT_TRUE(unit.AddWord(U(FixtureWords[i]), w, QString()));
        }
        // Every test builds its form after this, so the form always opens on the first word of
        // this unit.
        ModuleDB2::CurrUnit = &unit;
        ModuleDB2::CurrWordIndex = 0;
    }
    void Open(FormPellimor& form) {
        form.show();
        // The short wait lets work queued by show() run; ReadingFollowsTheSettings... counts two
        // plays right after Open.
        QTest::qWait(20);
    }
    // Both ends are included: Range(0, 8) gives nine positions, the number of small cards in a
    // full strip.
    std::vector<qint16> Range(int from, int to) {
        std::vector<qint16> r;
        for (int i = from; i <= to; ++i)
            r.push_back(static_cast<qint16>(i));
        return r;
    }
    void Key(FormPellimor& form, Qt::Key key) { QTest::keyClick(&form, key); }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassUnit unit;
    Navigator navigator;
};

// Right steps forward by one; the strip stays at 0–8 up to position 8, and stepping to 9 shows
// 9–17. Down also steps forward and Left steps back, and going back from 9 to 8 returns the strip
// to 0–8.
TEST_F(StudyTest, TheStripFollowsTheLearnerThroughALongUnit) {
    MakeUnit(20);
    FormPellimor form(navigator);
    Open(form);
    PellimorCtl& panel = *form.Panel();
    EXPECT_EQ(panel.StripPositions(), Range(0, 8));
    const struct {
        Qt::Key key;
        int position;
        int from, to;
    } steps[] = {{Qt::Key_Right, 1, 0, 8}, {Qt::Key_Right, 2, 0, 8}, {Qt::Key_Right, 3, 0, 8},
                 {Qt::Key_Right, 4, 0, 8}, {Qt::Key_Right, 5, 0, 8}, {Qt::Key_Right, 6, 0, 8},
                 {Qt::Key_Right, 7, 0, 8}, {Qt::Key_Right, 8, 0, 8}, {Qt::Key_Right, 9, 9, 17},
                 {Qt::Key_Down, 10, 9, 17}, {Qt::Key_Left, 9, 9, 17}, {Qt::Key_Left, 8, 0, 8}};
    for (const auto& s : steps) {
        Key(form, s.key);
        EXPECT_EQ(ModuleDB2::CurrWordIndex, s.position);
        EXPECT_EQ(panel.StripPositions(), Range(s.from, s.to)) << "at " << s.position;
        EXPECT_EQ(panel.FramePosition(), s.position);
        EXPECT_EQ(panel.PositionLabel()->text(), QString::number(s.position + 1));
    }
    EXPECT_EQ(panel.CountLabel()->text(), U("20"));

    // Near the end the strip shows the last nine words: position 18 of 20 gives 11–19 rather than
    // a page running past the unit.
    panel.ChangeWord(18, false);
    EXPECT_EQ(panel.StripPositions(), Range(11, 19));
    panel.ChangeWord(11, false);
    // Up steps back from 11 to 10, and the strip then ends at the current word: 2–10.
    Key(form, Qt::Key_Up);
    EXPECT_EQ(panel.StripPositions(), Range(2, 10));
    const int cardX = panel.SmallCard(0)->x();
    EXPECT_EQ(cardX, 57);
    // Cards are 83 pixels apart, so with the first at x 57 the ninth is at 57 + 664 = 721.
    EXPECT_EQ(panel.SmallCard(8)->x() - cardX, 8 * 83);
}

TEST_F(StudyTest, AShortUnitIsCentred) {
    MakeUnit(5);
    FormPellimor form(navigator);
    Open(form);
    EXPECT_EQ(form.Panel()->SmallCardCount(), 5);
    // Five cards are centred: the first starts at x 223, and the frame sits one pixel up and left
    // of it at (222, 350).
    EXPECT_EQ(form.Panel()->SmallCard(0)->x(), 223);
    EXPECT_EQ(form.Panel()->SmallCard(0)->y(), 351);
    EXPECT_EQ(form.Panel()->Frame()->pos(), QPoint(222, 350));
}

TEST_F(StudyTest, TipsAtBothEndsThenTheUnitWrapsAround) {
    MakeUnit(5);
    FormPellimor form(navigator);
    Open(form);
    PellimorCtl& panel = *form.Panel();
    // Space steps back, so at the first word it shows the first tip and stays at 0; a second Space
    // wraps to the last word.
    Key(form, Qt::Key_Space); // back from the first word
    EXPECT_TRUE(panel.FirstTip()->isVisibleTo(&panel));
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
    Key(form, Qt::Key_Space);
    EXPECT_FALSE(panel.FirstTip()->isVisibleTo(&panel));
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 4);
    // Return steps forward; at the last word it shows the last tip centred on the large card, and
    // a second Return wraps to the first word.
    Key(form, Qt::Key_Return);
    EXPECT_TRUE(panel.LastTip()->isVisibleTo(&panel));
    EXPECT_EQ(panel.LastTip()->geometry().center(), panel.LargeCard()->geometry().center());
    Key(form, Qt::Key_Return);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
    EXPECT_EQ(panel.PositionLabel()->text(), U("1"));
    EXPECT_FALSE(panel.LastTip()->isVisibleTo(&panel));
}

TEST_F(StudyTest, RandomOrderShowsEveryWordOnceAndNoTip) {
    MakeUnit(6);
    ModuleDB2::CurrUser->bRand = true;
    FormPellimor form(navigator);
    Open(form);
    EXPECT_TRUE(form.RandomBox()->isChecked());
    // Resets which words have been shown in random order; six Right presses then visit all six
    // words once, and random order never shows the last tip.
    unit.InitRandReadStatus();
    std::set<qint16> seen;
    for (int i = 0; i < 6; ++i) {
        Key(form, Qt::Key_Right);
        seen.insert(ModuleDB2::CurrWordIndex);
        EXPECT_FALSE(form.Panel()->LastTip()->isVisibleTo(form.Panel()));
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(StudyTest, ReadingFollowsTheSettingsAndTheScreenOpensOnTwoReadings) {
    MakeUnit(5);
    // Three readings are stored, yet building the form sets two and checks the second read-count
    // button.
    ModuleDB2::CurrUser->nReadTimes = 3;
    FormPellimor form(navigator);
    EXPECT_TRUE(form.ReadCount(1)->isChecked());
    EXPECT_EQ(ModuleDB2::CurrUser->nReadTimes, 2);
    Open(form);
    EXPECT_EQ(platform.played.size(), 2) << "the first word, read twice";

    // The third read-count button selects three readings, which the next step plays.
    QTest::mouseClick(form.ReadCount(2), Qt::LeftButton);
    EXPECT_EQ(ModuleDB2::CurrUser->nReadTimes, 3);
    platform.played.clear();
    Key(form, Qt::Key_Right);
    EXPECT_EQ(platform.played.size(), 3);

    // Turning 英文 off also unchecks 音标 and clears bSound, hides spelling and phonetics, and stops
    // reading aloud on the next step.
    QTest::mouseClick(form.DisplayBox(1), Qt::LeftButton); // 英文 off
    EXPECT_FALSE(ModuleDB2::CurrUser->bEnglish);
    EXPECT_FALSE(form.DisplayBox(2)->isChecked()) << "音标 follows 英文";
    EXPECT_FALSE(ModuleDB2::CurrUser->bSound);
    EXPECT_FALSE(form.Panel()->Spelling()->isVisibleTo(form.Panel()));
    EXPECT_FALSE(form.Panel()->Phonetics()->isVisibleTo(form.Panel()));
    platform.played.clear();
    Key(form, Qt::Key_Right);
    EXPECT_TRUE(platform.played.isEmpty()) << "a hidden spelling is not read aloud";

    QTest::mouseClick(form.DisplayBox(1), Qt::LeftButton);
    // With 英文 back on, turning automatic reading off clears both bAutoPellimor and
    // bAutoReadSentence, so the next step plays nothing.
    QTest::mouseClick(form.AutoReadBox(), Qt::LeftButton); // automatic reading off
    EXPECT_FALSE(ModuleDB2::CurrUser->bAutoPellimor);
    EXPECT_FALSE(ModuleDB2::CurrUser->bAutoReadSentence);
    Key(form, Qt::Key_Right);
    EXPECT_TRUE(platform.played.isEmpty());
    QTest::mouseClick(form.DisplayBox(3), Qt::LeftButton); // 图片 off
    EXPECT_FALSE(form.Panel()->LargeCard()->isVisibleTo(form.Panel()));
}

TEST_F(StudyTest, PhoneticsShowRealSymbolsAndNoFontWindow) {
    MakeUnit(4);
    CWord* apple = ModuleDB2::TheDictionary->FindWord(U("apple"));
    CWord* banana = ModuleDB2::TheDictionary->FindWord(U("banana"));
    // An empty "//" shows no phonetics; banana's font codes are shown converted to symbols, and
    // known codes never open the font window.
    apple->Sound = U("//");
    banana->Sound = U("/ E5bC:d /");
    FormPellimor form(navigator);
    Open(form);
    EXPECT_TRUE(form.Panel()->Phonetics()->text().isEmpty());
    Key(form, Qt::Key_Right);
    EXPECT_EQ(form.Panel()->Phonetics()->text(), U("/ əˈbɔːd /"));
    Key(form, Qt::Key_Right);
    EXPECT_EQ(form.Panel()->Phonetics()->text(), U("/ ˈɒrɪndʒ /"));
    EXPECT_TRUE(platform.modalWindows.isEmpty()) << "the font window stays closed";
}

TEST_F(StudyTest, ClicksOnTheWordReadItWithoutStepping) {
    MakeUnit(4);
    // With bSound false the phonetics start hidden; checking 音标 shows them converted without
    // moving to another word.
    ModuleDB2::TheDictionary->FindWord(U("apple"))->Sound = U("/ 5Apl /");
    ModuleDB2::CurrUser->bSound = false;
    FormPellimor form(navigator);
    Open(form);
    PellimorCtl& panel = *form.Panel();
    EXPECT_FALSE(panel.Phonetics()->isVisibleTo(&panel));
    QTest::mouseClick(form.DisplayBox(2), Qt::LeftButton); // 音标 on, no new word
    EXPECT_EQ(panel.Phonetics()->text(), U("/ ˈæpl /")) << "converted although first hidden";

    platform.played.clear();
    // Clicks on the phonetics and on the spelling each read the word once; a click on the position
    // label neither reads nor steps.
    QTest::mouseClick(panel.Phonetics(), Qt::LeftButton);
    QTest::mouseClick(panel.Spelling(), Qt::LeftButton);
    QTest::mouseClick(panel.PositionLabel(), Qt::LeftButton);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0) << "no click on a label steps";
    EXPECT_EQ(platform.played.size(), 2) << "phonetics and spelling read the word once each";
}

TEST_F(StudyTest, AfterTheCourseChooserTheLastUnitIsShownFromItsFirstWord) {
    MakeUnit(5);
    QList<Screen> opened;
    for (Screen screen : {Screen::Records, Screen::WordBankEditor})
        navigator.Register(screen, [&opened, screen](Navigator&, QWidget*) {
            opened << screen;
            return 0;
        });
    FormPellimor form(navigator);
    Open(form);
    Key(form, Qt::Key_Right);
    Key(form, Qt::Key_Right);
    ASSERT_EQ(ModuleDB2::CurrWordIndex, 2);
    // After the records stub returns, the form goes back to the first word.
    form.Toolbar()->ClickButton(1); // records, then the first word
    EXPECT_EQ(opened, QList<Screen>{Screen::Records});
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);

    Key(form, Qt::Key_Right);
    // No word bank here: the last unit cannot be restored, so the chooser is asked for again.
    form.Toolbar()->ClickButton(8);
    EXPECT_EQ(opened, (QList<Screen>{Screen::Records, Screen::WordBankEditor, Screen::WordBankEditor}));
    QTest::qWait(50);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
    EXPECT_EQ(form.Panel()->PositionLabel()->text(), U("1"));
}

TEST_F(StudyTest, ScreensNotYetAvailableOpenNothing) {
    MakeUnit(5);
    FormPellimor form(navigator);
    Open(form);
    Key(form, Qt::Key_Right);
    const auto readings = platform.played.size();
    // None of these screens is registered here, so the clicks change neither the position nor the
    // sounds played, and open no modal window.
    for (int button : {1, 2, 7, 8})
        form.Toolbar()->ClickButton(button);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 1) << "no step after a screen that did not open";
    EXPECT_EQ(platform.played.size(), readings);
    EXPECT_TRUE(platform.modalWindows.isEmpty());
}

TEST(PhoneticText, ConvertsTheFontCodes) {
    // Each pair maps font codes to Unicode; input already in Unicode or an empty "//" passes
    // unchanged. In "^3" only the first character is converted.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"5Abi", "ˈæbi"}, {"E5bC:d", "əˈbɔːd"}, {"/ ˈæpl /", "/ ˈæpl /"}, {"//", "//"},
                 {"`WiNk", "ˈθiŋk"}, {"^3", "ɡ3"}};
    for (const auto& c : cases)
        EXPECT_EQ(PhoneticText::ToUnicode(U(c.in)), U(c.out)) << c.in;
    EXPECT_TRUE(PhoneticText::UsesFontCodes(U("5Abi")));
    EXPECT_FALSE(PhoneticText::UsesFontCodes(U("/ ˈæpl /")));
    EXPECT_FALSE(PhoneticText::HasUnknownCodes(U("/ 5Abi /")));
    // The '=' code is unknown, so HasUnknownCodes reports it, while known codes inside slashes are
    // accepted.
    EXPECT_TRUE(PhoneticText::HasUnknownCodes(U("/ 5A=bi /")));
}

TEST_F(StudyTest, UnknownFontCodesOfferTheFontWindowOnce) {
    MakeUnit(4);
    ModuleDB2::TheDictionary->FindWord(U("banana"))->Sound = U("/ b3=n /");
    ModuleDB2::TheDictionary->FindWord(U("orange"))->Sound = U("/ 0r=n /");
    // Banana and orange both carry unknown codes, yet the font window opens only once; this
    // handler closes it with 0.
    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    FormPellimor form(navigator);
    Open(form);
    Key(form, Qt::Key_Right);
    Key(form, Qt::Key_Right);
    EXPECT_EQ(platform.modalWindows, QStringList{U("FormFontInstall")});
}

TEST_F(StudyTest, AutomaticBrowsingSwapsTheButtonsAndAKeyStopsIt) {
    MakeUnit(5);
    FormPellimor form(navigator);
    Open(form);
    UC_MainTool& tools = *form.Toolbar();
    // Automatic browsing swaps the start button for the stop button and disables the panel until
    // browsing ends.
    tools.ClickButton(UC_MainTool::AutoBrowseButton);
    EXPECT_TRUE(form.IsBrowsing());
    EXPECT_FALSE(tools.Button(UC_MainTool::AutoBrowseButton)->isVisibleTo(&tools));
    EXPECT_TRUE(tools.Button(UC_MainTool::StopBrowseButton)->isVisibleTo(&tools));
    EXPECT_FALSE(form.Panel()->isEnabled());
    // One interval plus a 300 ms margin gives exactly one step.
    QTest::qWait(FormPellimor::AutoReadIntervalMs + 300);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 1) << "one step per tick";

    // Any key stops browsing and still takes its own step, from 1 to 2.
    Key(form, Qt::Key_Right);
    EXPECT_FALSE(form.IsBrowsing());
    EXPECT_TRUE(tools.Button(UC_MainTool::AutoBrowseButton)->isVisibleTo(&tools));
    EXPECT_TRUE(form.Panel()->isEnabled());
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 2);

    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tools.Button(6), &move);
    EXPECT_TRUE(tools.IsHighlighted(6));
    EXPECT_EQ(tools.Tip()->text(), U("下一个单词"));
    // The tip is centred on button 6: its centre is expected at x 422.
    EXPECT_EQ(tools.Tip()->x(), 392 + 30 - tools.Tip()->width() / 2);
    // Moving over the form itself clears the highlight, so currShowButton goes back to -1.
    QApplication::sendEvent(&form, &move);
    EXPECT_EQ(tools.currShowButton, -1);
}

TEST_F(StudyTest, EscapeClosesOnlyWhenNoWordIsBeingRead) {
    MakeUnit(5);
    FormPellimor form(navigator);
    Open(form);
    // Escape pressed while a word is being read leaves the form open; the same key once reading
    // has ended closes it.
    platform.onPlay = [&form] { QTest::keyClick(&form, Qt::Key_Escape); };
    form.Panel()->LargeCard()->ReadMe(1);
    platform.onPlay = nullptr;
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
