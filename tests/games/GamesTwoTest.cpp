/*
 * Checks the fill-in and matching rules on their own, then plays the matching, fill-in and
 * dictation boards through the games window with simulated clicks and keys. The rule tests draw
 * from RandomSource under fixed seeds or over many rounds, and check each draw against the stated
 * limits. The MatchGame tests build a unit in a TempInstall and check the deal order, selecting,
 * pairing, and how a removed pair moves later cards. The GamesTwo fixture signs in learner 1 over
 * five fixture words, points ModuleDB2::CurrUnit at its unit and fixes seed 21, so each board
 * opens on the same draw. Play must run before a board is fetched, because it opens the window and
 * picks the mode.
 */
#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "games/DictationGame.h"
#include "games/FillInGame.h"
#include "games/FormGames.h"
#include "games/GameModeCtl.h"
#include "games/MatchGame.h"
#include "games/UC_FFK.h"
#include "games/UC_JJK.h"
#include "games/UC_MOXIE.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"
#include "support/OpenGames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FillInRules, OneToThreeBlanksNeverTheLastUnlessAloneAndNeverAnApostropheOrSpace) {
    for (quint32 seed = 1; seed <= 200; ++seed) {
        RandomSource::Instance().SetFixedSeed(seed);
        for (const char* spelling : {"apple", "I'm", "ice cream", "a"}) {
            // DrawBlanks gives one flag per character, and index p matches character p of the
            // spelling.
            const std::vector<bool> blanks = FillInGame::DrawBlanks(U(spelling));
            const auto count = std::count(blanks.begin(), blanks.end(), true);
            EXPECT_GE(count, 1) << spelling;
            EXPECT_LE(count, FillInGame::MostBlanks) << spelling;
            if (blanks.back()) {
                EXPECT_EQ(count, 1) << spelling << ": the last only when no other";
            }
            // The test p + 1 < size leaves out the last character, which the check above already
            // covers; none of the four spellings ends in an apostrophe or a space.
            for (size_t p = 0; p + 1 < blanks.size(); ++p) {
                const QChar c = U(spelling).at(static_cast<qsizetype>(p));
                if (c == QLatin1Char('\'') || c == QLatin1Char(' ')) {
                    EXPECT_FALSE(blanks[p]) << spelling;
                }
            }
        }
    }
    // The fixed seed is global, so it is cleared before the next test draws.
    RandomSource::Instance().ClearFixedSeed();
}

// The three targets cover lower case, upper case and a character that is neither. For "-" (below
// 'a'), as for "T", the expected isLower is false, so no choice may be lower case. Comparing with
// toUpper also rules out the target in its other case, such as "E" beside "e". Four distinct
// characters with the target counted once leaves three distractors.
TEST(FillInRules, ChoicesShareTheTargetsCaseAndHoldItOnce) {
    for (int round = 0; round < 100; ++round) {
        for (const QChar target : {QChar(u'e'), QChar(u'T'), QChar(u'-')}) {
            const auto choices = FillInGame::DrawChoices(target);
            std::set<char16_t> letters;
            int targets = 0;
            for (const QChar c : choices) {
                letters.insert(c.unicode());
                targets += c == target ? 1 : 0;
                if (c != target) {
                    EXPECT_NE(c.toUpper(), target.toUpper());
                    EXPECT_EQ(c.isLower(), target.unicode() >= u'a') << "the case of the target";
                }
            }
            EXPECT_EQ(targets, 1);
            EXPECT_EQ(letters.size(), 4u);
        }
    }
}

// Twenty words dealt twice give 40 cards, and the first twelve words fill the first 24 slots.
TEST(MatchRules, DealsEachWordTwiceInGroupsOfTwelveThatCloseUp) {
    TempInstall install;
    install.LoadFixtureDictionary();
    install.SignInLearner(1);
    ClassUnit unit;
    for (int i = 0; i < 20; ++i) {
        CWord word;
        word.UserEn = QStringLiteral("word%1").arg(i);
        word.English = word.UserEn.toUpper();
        // Each word enters the shared dictionary before the unit adds it by its UserEn spelling.
        ModuleDB2::TheDictionary->AddWord(word);
        CWord* added = nullptr;
        ASSERT_TRUE(unit.AddWord(word.UserEn, added, QString()));
    }
    MatchGame game;
    game.Start(unit);
    game.Deal();
    ASSERT_EQ(game.Cards().size(), 40u);
    for (size_t i = 0; i < game.Cards().size(); ++i) {
        const qint32 word = game.Cards()[i].word;
        EXPECT_EQ(word < 12, i < 24) << "the first twelve words fill slots 0-23";
    }
    // A pair from the first rows pulls the later cards up by two slots.
    int first = -1;
    int second = -1;
    // Finds the first two slots among 0 to 23 that hold the same word; the outer loop stops once
    // second is set.
    for (int i = 0; i < 24 && second < 0; ++i) {
        for (int j = i + 1; j < 24; ++j) {
            if (game.Cards()[static_cast<size_t>(i)].word == game.Cards()[static_cast<size_t>(j)].word) {
                first = i;
                second = j;
                break;
            }
        }
    }
    ASSERT_GE(second, 0);
    EXPECT_EQ(game.SlotOf(39), 39);
    // Choosing the same card twice selects it and then deselects it, and WrongNum staying 0 shows
    // that a deselect is not scored as a wrong pick.
    EXPECT_EQ(game.Choose(first), MatchGame::Pick::Selected);
    EXPECT_EQ(game.Choose(first), MatchGame::Pick::Deselected) << "costs nothing";
    EXPECT_EQ(unit.WrongNum(), 0);
    game.Choose(first);
    EXPECT_EQ(game.Choose(second), MatchGame::Pick::Pair) << "also while cards still wait to be revealed";
    // With one pair gone from slots below it, the last card moves up from slot 39 to 37.
    EXPECT_EQ(game.SlotOf(39), 37);
}

// Two words with one meaning: the picture of either and the spelling of the other are a pair,
// and each word is counted once; two pictures are never a pair.
TEST(MatchRules, WordsShowingOneMeaningPairEitherWay) {
    TempInstall install;
    install.LoadFixtureDictionary();
    install.SignInLearner(1);
    ClassUnit unit;
    for (const char* w : {"apple", "banana", "orange", "pear"}) {
        CWord* added = nullptr;
        ASSERT_TRUE(unit.AddWord(U(w), added, QString()));
    }
    CWord* apple = nullptr;
    CWord* banana = nullptr;
    unit.GetWordByID(0, apple);
    unit.GetWordByID(1, banana);
    // Giving apple and banana one Chinese meaning is what lets their cards pair across the two
    // words.
    apple->Chinese = banana->Chinese = U("水果");
    MatchGame game;
    game.Start(unit);
    game.Deal();
    // Returns the slot of a word's spelling card (english true) or its picture card, or -1 when
    // the card is absent.
    const auto card = [&game](qint32 word, bool english) {
        for (size_t i = 0; i < game.Cards().size(); ++i) {
            if (game.Cards()[i].word == word && game.Cards()[i].english == english)
                return static_cast<int>(i);
        }
        return -1;
    };
    game.Choose(card(0, false));
    EXPECT_EQ(game.Choose(card(1, false)), MatchGame::Pick::Mismatch) << "two pictures";
    EXPECT_EQ(apple->myTestedError, 1) << "the card chosen first pays";
    // Banana's spelling with apple's picture, then banana's picture with apple's spelling, pair
    // across the two words in both directions.
    game.Choose(card(1, true));
    EXPECT_EQ(game.Choose(card(0, false)), MatchGame::Pick::Pair);
    game.Choose(card(1, false));
    EXPECT_EQ(game.Choose(card(0, true)), MatchGame::Pick::Pair);
    // Banana only ever took part in pairs, so it ends tested right with no error, while apple
    // keeps the error from the mismatch.
    EXPECT_EQ(banana->myTestedStatus, 1);
    EXPECT_EQ(banana->myTestedError, 0);
    EXPECT_EQ(apple->myTestedStatus, -1) << "its wrong pick stays, its pair made one good";
    game.Choose(card(2, true));
    EXPECT_EQ(game.Choose(card(3, false)), MatchGame::Pick::Mismatch) << "other words still differ";
}

// A games window over the fixture words with recordings, a learner signed in.
class GamesTwo : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        for (const char* w : {"apple", "banana", "orange", "pear", "grape"}) {
            CWord* added = nullptr;
            ASSERT_TRUE(unit.AddWord(U(w), added, QString()));
        }
        // The unit is published through ModuleDB2::CurrUnit before Play opens any window.
        ModuleDB2::CurrUnit = &unit;
        RandomSource::Instance().SetFixedSeed(21);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }
    // Opens the window and clicks the button of the given mode; the board for that mode is fetched
    // afterwards.
    void Play(FormGames& games, int mode) {
        ASSERT_TRUE(OpenGames(games));
        QTest::mouseClick(games.ModeBar()->ModeButton(mode), Qt::LeftButton);
    }

    TempInstall install;
    // Members are built in declaration order: the temporary install first, then the scripted
    // platform, then the unit.
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassUnit unit;
};

// Ten cards are laid in rows of four, four and two. That gives three distinct tops, each card
// exactly at its SlotRect, and card 9 on the same row as card 8. The first modal dialog is
// answered with 0. Clicking each word's two cards in turn plays a perfect game while the deal is
// still running.
TEST_F(GamesTwo, FiveWordsDealTenCardsInRowsOfFourFourTwoAndAPerfectGameWins) {
    FormGames games;
    Play(games, 2);
    UC_FFK& board = *games.MatchBoard();
    ASSERT_EQ(board.CardCount(), 10);
    std::set<int> tops;
    for (int i = 0; i < 10; ++i) {
        tops.insert(board.Card(i)->y());
        EXPECT_EQ(board.Card(i)->pos(), UC_FFK::SlotRect(i).topLeft());
    }
    EXPECT_EQ(tops.size(), 3u);
    EXPECT_EQ(board.Card(9)->y(), UC_FFK::SlotRect(8).y());
    EXPECT_TRUE(board.IsDealing());
    bool won = false;
    QObject::connect(&board, &UC_FFK::GameOver, [&won](bool result) { won = result; });
    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    for (int word = 0; word < 5; ++word) {
        std::vector<int> pair;
        for (int i = 0; i < 10; ++i) {
            if (board.Rules().Cards()[static_cast<size_t>(i)].word == word)
                pair.push_back(i);
        }
        for (int card : pair)
            QTest::mouseClick(board.Card(card), Qt::LeftButton);
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(unit.Score(2), 100) << "a ratio of 100%";
}

TEST_F(GamesTwo, ATypedLetterFillsOneBlankOnce) {
    FormGames games;
    Play(games, 4);
    UC_JJK& board = *games.FillInBoard();
    ASSERT_TRUE(board.ChoicesOpen());
    int blanks = 0;
    for (int p = 0; p < board.LetterCount(); ++p)
        blanks += board.WordLetter(p)->text() == U("_") ? 1 : 0;
    ASSERT_GE(blanks, 2) << "the fixed seed draws a word of two blanks or more";
    const int asked = board.Rules().AskedPosition();
    const QString spelling = board.Rules().Spelling();
    // Keys go to the mode bar. Typing the target fills the asked blank with the spelling's letter
    // and changes the asked position.
    QTest::keyClick(games.ModeBar(), board.Rules().Target().toLatin1());
    EXPECT_EQ(board.WordLetter(asked)->text(), QString(spelling.at(asked)));
    EXPECT_NE(board.Rules().AskedPosition(), asked) << "one key, one blank";

    const QChar target = board.Rules().Target();
    // The variable wrong ends as the last choice that is not the target; its key counts one error
    // on the word still asked.
    QChar wrong;
    for (const QChar c : board.Rules().Choices()) {
        if (c != target)
            wrong = c;
    }
    QTest::keyClick(games.ModeBar(), wrong.toLatin1());
    EXPECT_EQ(board.Rules().Asked()->myTestedError, 1);
}

// The mouse over a letter choice makes it larger and green; moving off the choices restores it.
TEST_F(GamesTwo, AHoveredLetterChoiceStaysHighlighted) {
    FormGames games;
    Play(games, 4);
    UC_JJK& board = *games.FillInBoard();
    ASSERT_TRUE(board.ChoicesOpen());
    // Sends a move with no button pressed at local point (3, 3) straight to the widget, so no real
    // cursor is needed.
    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // Hovering choice 1 grows it from 48 to 52 points while choice 0 stays at 48. A move over the
    // board itself, outside any choice, brings it back to 48.
    moveOver(board.Choice(1));
    EXPECT_EQ(board.Choice(1)->font().pointSizeF(), 52);
    EXPECT_EQ(board.Choice(0)->font().pointSizeF(), 48);
    moveOver(&board);
    EXPECT_EQ(board.Choice(1)->font().pointSizeF(), 48);
}

TEST_F(GamesTwo, DictationChecksOnEnterOrAtTheSpellingsLength) {
    FormGames games;
    Play(games, 6);
    UC_MOXIE& board = *games.DictationBoard();
    CWord* word = board.Rules().Asked();
    ASSERT_NE(word, nullptr);
    const QString spelling = word->UserEn;
    // Types all but the last letter, then types the last letter in the other case; a spelling
    // ending in "e" gets "E".
    QTest::keyClicks(board.TextField(), spelling.left(spelling.size() - 1));
    QTest::keyClicks(board.TextField(), spelling.right(1).toUpper() == spelling.right(1)
                                            ? spelling.right(1).toLower()
                                            : spelling.right(1).toUpper());
    EXPECT_EQ(word->myTestedError, 0) << "Enter mode waits for Enter";
    QTest::keyClick(board.TextField(), Qt::Key_Return);
    EXPECT_EQ(word->myTestedError, 2) << "letter case counts; the reveal is a second wrong answer";
    EXPECT_EQ(board.Answer()->text(), spelling);
    EXPECT_TRUE(board.TextField()->text().isEmpty());

    // Option 1 checks as soon as the field holds as many letters as the spelling, so no Return is
    // sent.
    board.CheckOption(1)->click();
    QTest::keyClicks(board.TextField(), spelling);
    EXPECT_EQ(word->myTestedStatus, -1) << "tested at the spelling's length, right";
    CWord* next = board.Rules().Asked();
    // Ticking the first-letter box shows the first letter of the next asked word and leaves the
    // field empty.
    board.FirstLetterBox()->click();
    EXPECT_EQ(board.FirstLetter()->text(), next->UserEn.left(1));
    EXPECT_TRUE(board.TextField()->text().isEmpty());
}

} // namespace
