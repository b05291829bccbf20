/*
 * Checks the card wall screen, which shows a unit's words as picture cards in groups. WordGroups
 * does the arithmetic of splitting a unit into groups and placing cards. FormWordPicList pages
 * through those groups, hides and restores pictures or words, and reads words aloud. The CardWall
 * fixture builds one course and book and points ModuleDB2's current series and book at them, so
 * each test calls MakeUnit before it constructs the wall. Sounds and message boxes land in the
 * scripted platform, where the tests read them back. FormTip is checked too: it must read its word
 * only once it is on screen, and its OK button must wait for its delay.
 */
#include "core/ModulePubFunc.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/ClassBook.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/FormTip.h"
#include "screens/FormWordPicList.h"
#include "screens/Navigator.h"
#include "screens/WordGroups.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(WordGroups, SplitAUnitIntoGroupsWithAShorterLastOne) {
    const struct {
        qint32 words;
        qint16 size;
        // Each row holds the word count, the group size, the expected group count and the expected
        // size of the last group. For example, 20 words in sixes give 6+6+6+2, which is 4 groups
        // with 2 in the last, and 0 words give no group while SizeOf(0) still reports the full 6.
        qint32 groups, last;
    } cases[] = {{20, 6, 4, 2}, {12, 12, 1, 12}, {13, 12, 2, 1}, {0, 6, 0, 6}, {4, 4, 1, 4}};
    for (const auto& c : cases) {
        const WordGroups groups(c.words, c.size);
        EXPECT_EQ(groups.GroupCount(), c.groups) << c.words << "/" << c.size;
        EXPECT_EQ(groups.SizeOf(c.groups), c.last) << c.words << "/" << c.size;
    }
    const WordGroups::Layout& twelve = WordGroups::LayoutOf(12);
    // In the twelve-card layout, card 6 sits 238 pixels to the right of card 1 and lower, at y
    // 230.
    EXPECT_EQ(WordGroups::CardPlace(twelve, 1), QPoint(47, 30));
    EXPECT_EQ(WordGroups::CardPlace(twelve, 6), QPoint(47 + 238, 230));
}

// The dark pixels of a show box's tick box, as the learner sees it on the bar.
int TickBoxInk(const QCheckBox* box, QRect& tickBox) {
    QStyleOptionButton option;
    option.initFrom(box);
    // The indicator rectangle is in the box's own coordinates, so it is moved by the box's
    // position before the same pixels are grabbed from the parent as the bar draws them. tickBox
    // is handed back so the caller can scale its check to the box's width.
    tickBox = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage seen = box->parentWidget()->grab(tickBox.translated(box->pos())).toImage();
    int ink = 0;
    // A pixel counts as ink when its gray level is below 224, which leaves the near-white
    // background out.
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x)
            ink += qGray(seen.pixel(x, y)) < 224 ? 1 : 0;
    }
    return ink;
}

// The card wall over a unit of made-up words, a learner signed in.
class CardWall : public ::testing::Test {
protected:
    // The dictionary and the learner come first. The course and book are built next and only then
    // published through ModuleDB2 for the screens to find. A failed ASSERT here ends SetUp, and
    // gtest then skips the test body.
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        ClassPlaySound::InstallWordReader();
        course.SeriesName = U("小学英语");
        QString bookName = U("第一册");
        ASSERT_TRUE(course.AddBook(bookName, book));
        ModuleDB2::CurrSeries = &course;
        ModuleDB2::CurrBook = book;
    }
    // Adds one unit named Unit 1 holding count words word0, word1 and so on, where a non-empty
    // longWord replaces the text of word0 only. Each word enters the dictionary before the unit
    // adds it by its text, and the unit becomes the current unit only after every word is in.
    void MakeUnit(int count, const QString& longWord = QString()) {
        QString name = U("Unit 1");
        ASSERT_TRUE(book->AddUnit(name, unit, false));
        for (int i = 0; i < count; ++i) {
            CWord word;
            word.UserEn = i == 0 && !longWord.isEmpty() ? longWord : QStringLiteral("word%1").arg(i);
            word.English = ModulePubFunc::WordKey(word.UserEn);
            word.Chinese = U("词");
            ModuleDB2::TheDictionary->AddWord(word);
            CWord* added = nullptr;
            ASSERT_TRUE(unit->AddWord(word.UserEn, added, QString()));
        }
        ModuleDB2::CurrUnit = unit;
    }
    // Shows the wall and lets 10 ms of events run, so the first group is laid out before the test
    // reads it.
    void Open(FormWordPicList& wall) {
        wall.show();
        QTest::qWait(10);
    }

    // Members are built in declaration order, so the temporary installation exists before the
    // scripted platform is installed and before the navigator is made.
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    CSeries course;
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
};

TEST_F(CardWall, PagesThroughGroupsOfSixAndStartsOverWhenTheSizeChanges) {
    MakeUnit(20);
    FormWordPicList wall(navigator);
    Open(wall);
    EXPECT_EQ(wall.UnitLabel()->text(), U("【小学英语】第一册:Unit 1"));
    EXPECT_TRUE(wall.SizeOption(1)->isChecked());
    // Size option 1 gives six cards. Card is zero-based, so Card(5) is the sixth card, expected at
    // 2*320+60 across and 280+80 down.
    EXPECT_EQ(wall.CardCount(), 6);
    EXPECT_EQ(wall.Card(5)->geometry(), QRect(2 * 320 + 60, 280 + 80, 240, 150));
    EXPECT_FALSE(wall.PrevButton()->isEnabled());
    // Three clicks go from group 1 to group 4. That group holds the last 20-18=2 words, word18 and
    // word19.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(wall.NextButton(), Qt::LeftButton);
    EXPECT_EQ(wall.Counter()->text(), U("第4组 / 共4组"));
    EXPECT_EQ(wall.CardCount(), 2);
    EXPECT_FALSE(wall.NextButton()->isEnabled());
    EXPECT_EQ(wall.Card(1)->myWord->UserEn, U("word19"));
    // Changing the size goes back to group 1. 20 words in nines make 9+9+2, which is 3 groups.
    wall.SizeOption(2)->click();
    EXPECT_EQ(wall.CurrentGroup(), 1);
    EXPECT_EQ(wall.Counter()->text(), U("第1组 / 共3组"));
    EXPECT_EQ(wall.CardCount(), 9);
}

TEST_F(CardWall, TwelveWordsInTwelveMakeOneGroupAndALongPhraseShrinks) {
    MakeUnit(12, U("the quick brown fox jumps"));
    FormWordPicList wall(navigator);
    Open(wall);
    // Option 3 makes groups of twelve, so the 12 words fit one group and neither page button is
    // enabled.
    wall.SizeOption(3)->click();
    EXPECT_EQ(wall.GroupCount(), 1);
    EXPECT_FALSE(wall.PrevButton()->isEnabled());
    EXPECT_FALSE(wall.NextButton()->isEnabled());
    QLabel* phrase = wall.WordLabel(0);
    // The phrase's label must fit in 192 pixels. It gets there by shrinking from 18 points in
    // whole 2-point steps, such as 16 or 14, while word1, which already fits, keeps 18.
    EXPECT_LE(phrase->width(), 192);
    const qreal points = phrase->font().pointSizeF();
    EXPECT_LT(points, 18);
    EXPECT_EQ(static_cast<int>(18 - points) % 2, 0) << "2-point steps from 18";
    EXPECT_EQ(wall.WordLabel(1)->font().pointSizeF(), 18);
}

TEST_F(CardWall, HiddenPicturesAndWordsComeBackOnAClickThatReadsTheWord) {
    MakeUnit(6);
    install.InstallVoices({U("WORD0"), U("WORD1")});
    FormWordPicList wall(navigator);
    Open(wall);
    // Unticking the first show box hides the pictures, checked here on card 0, while the words
    // stay.
    wall.ShowBox(0)->click();
    EXPECT_FALSE(wall.Card(0)->isVisibleTo(&wall));
    EXPECT_TRUE(wall.WordLabel(0)->isVisibleTo(&wall));
    // Clicking the word brings its picture back and plays WORD0.wav, one of the voices installed
    // above.
    QTest::mouseClick(wall.WordLabel(0), Qt::LeftButton);
    EXPECT_TRUE(wall.Card(0)->isVisibleTo(&wall));
    ASSERT_EQ(platform.played.size(), 1);
    EXPECT_TRUE(platform.played.first().path.endsWith(U("WORD0.wav")));

    // Ticking box 0 again restores the pictures, and box 1 then hides the words. Clicking card 1's
    // picture shows its word and plays a second sound.
    wall.ShowBox(0)->click();
    wall.ShowBox(1)->click();
    EXPECT_FALSE(wall.WordLabel(1)->isVisibleTo(&wall));
    QTest::mouseClick(wall.Card(1), Qt::LeftButton);
    EXPECT_TRUE(wall.WordLabel(1)->isVisibleTo(&wall));
    EXPECT_EQ(platform.played.size(), 2);
}

TEST_F(CardWall, AnUntickedShowBoxStillShowsTheBoxToTickAgain) {
    MakeUnit(6);
    FormWordPicList wall(navigator);
    Open(wall);
    for (int i = 0; i < 3; ++i) {
        QCheckBox* box = wall.ShowBox(i);
        // Each of the first three show boxes is unticked and its tick box grabbed. Ink of at least
        // twice the box width means at least two full sides of the frame are drawn.
        box->click();
        ASSERT_FALSE(box->isChecked());
        QRect tickBox;
        const int ink = TickBoxInk(box, tickBox);
        EXPECT_GE(ink, 2 * tickBox.width()) << box->text().toStdString() << ": at least two sides of its frame";
    }
}

TEST_F(CardWall, AnEmptyUnitSaysSoAndTheUnitLabelRestoresTheLastUnit) {
    MakeUnit(0);
    FormWordPicList wall(navigator);
    Open(wall);
    // An empty unit still lays out six blank cards, and Next then raises one message box instead
    // of paging.
    EXPECT_EQ(wall.CardCount(), 6) << "empty cards";
    QTest::mouseClick(wall.NextButton(), Qt::LeftButton);
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.first().text, U("没有了！"));
    // Clicking the unit label reloads the unit, shown here with a space after the colon, and
    // returns to group 1.
    QTest::mouseClick(wall.UnitLabel(), Qt::LeftButton);
    EXPECT_EQ(wall.UnitLabel()->text(), U("【小学英语】第一册: Unit 1"));
    EXPECT_EQ(wall.CurrentGroup(), 1);
}

TEST_F(CardWall, TheTipWindowReadsItsWordOnScreenAndLetsTheLearnerGoOnOnlyAfterASecond) {
    MakeUnit(4);
    install.InstallVoices({U("WORD0")});
    CWord* word = nullptr;
    unit->GetWordByID(0, word);
    FormTip tip;
    tip.SetMyWord(word);
    bool seenWhileHeard = false;
    // The hook runs at the moment of playing and records whether the window was exposed with word0
    // shown at that point.
    platform.onPlay = [&] { seenWhileHeard = tip.windowHandle()->isExposed() && tip.WordLabel()->text() == U("word0"); };
    tip.show();
    EXPECT_TRUE(platform.played.isEmpty()) << "not read before the window is on screen";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    QTest::qWait(10);
    // The extra repaint checks that the word is read once in all, not once per paint.
    tip.repaint();
    QTest::qWait(10);
    ASSERT_EQ(platform.played.size(), 1) << "read once, however often the window is drawn";
    EXPECT_TRUE(seenWhileHeard);
    EXPECT_FALSE(tip.OkButton()->isEnabled());
    // OK stays disabled at half of OkDelayMs and must be enabled after the full delay plus a 200
    // ms margin.
    QTest::qWait(FormTip::OkDelayMs / 2);
    EXPECT_FALSE(tip.OkButton()->isEnabled());
    QTest::qWait(FormTip::OkDelayMs / 2 + 200);
    EXPECT_TRUE(tip.OkButton()->isEnabled());
}

} // namespace
