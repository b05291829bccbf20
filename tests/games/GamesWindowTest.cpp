/*
 * Drives the games window over a unit of fixture words with installed voices. It checks mode
 * switching, the choose and listening boards, leaving a game early, a perfect game and the
 * keyboard rules. The fixture installs voices for all six UnitWords, sets up the word reader and
 * fixes seed 3. Each test then calls MakeUnit before opening the window, because MakeUnit
 * publishes the unit through ModuleDB2::CurrUnit. ScriptedPlatform records the sounds played and
 * the boxes shown. Tests hook each play through onPlay and answer boxes and modal dialogs in
 * advance.
 */
#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "games/EnTextCtl.h"
#include "games/FormGameTip.h"
#include "games/FormGames.h"
#include "games/GameModeCtl.h"
#include "games/UC_FFK.h"
#include "games/UC_MOXIE.h"
#include "games/UC_RRK.h"
#include "games/UC_XXK.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"
#include "support/OpenGames.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const UnitWords[] = {"apple", "banana", "orange", "pear", "grape", "peach"};

// The games window over a unit of fixture words with recordings, a learner signed in.
class GamesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        QStringList keys;
        for (const char* w : UnitWords)
            keys << ModulePubFunc::WordKey(U(w));
        install.InstallVoices(keys);
        ClassPlaySound::InstallWordReader();
        RandomSource::Instance().SetFixedSeed(3);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }

    // Adds the first `words` entries of UnitWords, which holds six.
    void MakeUnit(int words) {
        for (int i = 0; i < words; ++i) {
            CWord* w = nullptr;
            ASSERT_TRUE(unit.AddWord(U(UnitWords[i]), w, QString()));
        }
        ModuleDB2::CurrUnit = &unit;
    }
    void Open(FormGames& games) { ASSERT_TRUE(OpenGames(games)); }
    void ClickMode(FormGames& games, int mode) {
        QTest::mouseClick(games.ModeBar()->ModeButton(mode), Qt::LeftButton);
    }
    // The place of the choice card on the choose board that names the asked word.
    static int RightCard(const UC_XXK& board) {
        for (int i = 0; i < 4; ++i) {
            if (board.Rules().IsRight(i))
                return i;
        }
        return -1;
    }
    // Returns the first slot whose choice exists and is not right; empty slots are skipped, and -1
    // means there is none.
    static int WrongCard(const UC_XXK& board) {
        for (int i = 0; i < 4; ++i) {
            if (board.Rules().Choice(i) && !board.Rules().IsRight(i))
                return i;
        }
        return -1;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassUnit unit;
};

TEST_F(GamesWindow, OpensOnTheFirstModeAndIgnoresItsOwnButton) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 0);
    EXPECT_TRUE(games.RecogniseBoard()->isVisible());
    EXPECT_EQ(games.ModeBar()->SelectedLabel()->text(), U("单词认认看"));
    EXPECT_TRUE(platform.boxes.isEmpty());
    // The count of sounds is taken before the click, so a restarted game would show up as a new
    // reading.
    const auto readings = platform.played.size();
    ClickMode(games, 0);
    EXPECT_EQ(platform.played.size(), readings) << "the running game goes on";
    // The mode bar is 1000 by 94, centred across the window at y = 16, so it ends at y = 110 and
    // the choose board starts 5 pixels below, at 115.
    EXPECT_EQ(games.ModeBar()->geometry(), QRect((games.width() - 1000) / 2, 16, 1000, 94));
    EXPECT_EQ(games.ChooseBoard()->geometry().top(), 115);
}

TEST_F(GamesWindow, ARightChoiceFliesFlushOntoThePictureAndTheSpeakerIsNoAnswer) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    ClickMode(games, 1);
    UC_XXK& board = *games.ChooseBoard();
    ASSERT_TRUE(board.isVisible());
    EXPECT_EQ(board.ProgressLabel()->text(), U("0 / 4"));

    EnTextCtl& card = *board.TextCard(WrongCard(board));
    const auto played = platform.played.size();
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.SpeakerArea().center());
    EXPECT_EQ(platform.played.size(), played + 1) << "the card's word, read once";
    EXPECT_EQ(unit.WrongNum(), 0) << "the speaker is no answer";

    const int right = RightCard(board);
    QWidget* flying = board.TextCard(right);
    QRect landed;
    // The play at played + 1 was the speaker's reading, so the next play, at played + 2, comes
    // after the flight; the card's geometry is caught at that moment.
    platform.onPlay = [&] {
        if (platform.played.size() == played + 2) // the reading after the flight
            landed = flying->geometry();
    };
    QTest::mouseClick(flying, Qt::LeftButton, {}, QPoint(20, 20));
    platform.onPlay = nullptr;
    // QRect::bottom is the last row inside the rect. So when bottom-left plus one pixel down
    // equals the picture's top-left, the card sits flush on the picture's top edge.
    EXPECT_EQ(landed.bottomLeft() + QPoint(0, 1), board.PictureCard()->geometry().topLeft());
    EXPECT_EQ(unit.CorrectNum(), 1);
    EXPECT_EQ(board.ProgressLabel()->text(), U("1 / 4"));
}

TEST_F(GamesWindow, AModeChangeDuringTheWrongAnswerPauseRecordsNothingInTheNextGame) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    ClickMode(games, 1);
    UC_XXK& board = *games.ChooseBoard();
    // The learner picks mode 3 while the failure sound of a wrong pick plays.
    bool switched = false;
    // The hook fires on the first sound that waits (the failure sound). It clears itself before
    // switching, so the mode-3 game's own sounds trigger no second switch.
    platform.onPlay = [&] {
        if (!switched && platform.played.last().wait) {
            switched = true;
            platform.onPlay = nullptr;
            ClickMode(games, 3);
        }
    };
    QTest::mouseClick(board.TextCard(WrongCard(board)), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(switched);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 3);
    // Modes 0 and 3 share the recognise board.
    EXPECT_TRUE(games.RecogniseBoard()->isVisible());
    EXPECT_EQ(unit.WrongNum(), 0) << "the wrong pick of mode 1 is not counted in mode 3";
    EXPECT_EQ(unit.UnTestedNum(), 0);
}

TEST_F(GamesWindow, LeavingWithAWordPendingAsksAndCostsACoin) {
    MakeUnit(4);
    ModuleDB2::CurrUser->myCoin = 2;
    FormGames games;
    Open(games);
    ClickMode(games, 1);
    UC_XXK& board = *games.ChooseBoard();
    QTest::mouseClick(board.TextCard(WrongCard(board)), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(unit.UnTestedNum(), 1);
    // Answers are used in order: Cancel for the mode switch, then Ok for the exit that follows.
    platform.boxAnswers = {Platform::Answer::Cancel, Platform::Answer::Ok};
    ClickMode(games, 2);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 1) << "cancelled: the game goes on";
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.first().title, U("Quorrin"));
    EXPECT_EQ(platform.boxes.first().icon, Platform::Icon::Critical);
    EXPECT_EQ(platform.boxes.first().buttons, Platform::Buttons::OkCancel);
    QTest::mouseClick(games.ModeBar()->ExitButton(), Qt::LeftButton);
    // Confirming the exit with a word pending costs one coin, taking it from 2 to 1, and the
    // window hides.
    EXPECT_EQ(ModuleDB2::CurrUser->myCoin, 1);
    EXPECT_FALSE(games.isVisible());
    EXPECT_EQ(unit.Score(1), 0) << "no result for a game left early";
}

TEST_F(GamesWindow, APerfectGameShowsItsResultAndNextLevelGoesOn) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    ClickMode(games, 1);
    UC_XXK& board = *games.ChooseBoard();
    QString coinsLine;
    // The result dialog is answered from this handler: it checks 100% and 4 right, keeps the coins
    // line, and clicks Next to move on.
    platform.modalHandlers.push_back([&](QDialog& dialog) {
        auto& tip = static_cast<FormGameTip&>(dialog);
        EXPECT_EQ(tip.RatioLabel()->text(), U("100%"));
        EXPECT_EQ(tip.CorrectLabel()->text(), U("4"));
        coinsLine = tip.CoinsLabel()->text();
        QTest::mouseClick(tip.ChoiceLabel(FormGameTip::Next), Qt::LeftButton);
        return 0;
    });
    // Stops early once the mode moves on after the result dialog.
    for (int word = 0; word < 4 && ModuleDB2::CurrTestMode == 1; ++word)
        QTest::mouseClick(board.TextCard(RightCard(board)), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(coinsLine, U("恭喜你获得1个金币,积40分"));
    EXPECT_EQ(ModuleDB2::CurrUser->myCoin, 1);
    EXPECT_EQ(unit.Score(1), 100);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 2);
    EXPECT_EQ(games.ModeBar()->SelectedLabel()->text(), U("单词翻翻看"));
    EXPECT_EQ(games.ModeBar()->ModeButton(1)->Tag, U("game_diamond_green"));
    EXPECT_EQ(games.ModeBar()->CoinLabel()->text(), U("金币：1"));
    EXPECT_TRUE(games.MatchBoard()->isVisible());
    EXPECT_FALSE(games.ChooseBoard()->isVisible());
}

TEST_F(GamesWindow, ListeningHidesTheWordUntilItFliesOntoItsPicture) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    ClickMode(games, 3);
    UC_RRK& board = *games.RecogniseBoard();
    ASSERT_NE(board.Rules().Asked(), nullptr);
    EXPECT_FALSE(board.TextCard()->EnglishLabel()->isVisible());
    int wrong = -1;
    int right = -1;
    for (int i = 0; i < 4; ++i)
        (board.Rules().IsRight(i) ? right : wrong) = i;
    QTest::mouseClick(board.Picture(wrong), Qt::LeftButton);
    EXPECT_EQ(unit.WrongNum(), 1);
    EXPECT_FALSE(board.TextCard()->EnglishLabel()->isVisible()) << "a wrong pick keeps it hidden";
    bool shownOnFlight = false;
    // Checks the label's visibility at every sound during the right pick, which catches the moment
    // it shows in flight.
    platform.onPlay = [&] { shownOnFlight = shownOnFlight || board.TextCard()->EnglishLabel()->isVisible(); };
    QTest::mouseClick(board.Picture(right), Qt::LeftButton);
    platform.onPlay = nullptr;
    EXPECT_TRUE(shownOnFlight);
}

} // namespace

// Esc neither closes the window nor escapes the coin; the dictation field gives up the keyboard
// when another game starts, so typing never answers the hidden game.
TEST_F(GamesWindow, EscAndAModeChangeLeaveNoWayAroundTheRules) {
    MakeUnit(4);
    FormGames games;
    Open(games);
    // Activating the window lets the Escape key reach it.
    games.activateWindow();
    ClickMode(games, 6);
    ASSERT_EQ(ModuleDB2::CurrTestMode, 6);
    QTest::keyClick(&games, Qt::Key_Escape);
    EXPECT_TRUE(games.isVisible());
    EXPECT_EQ(ModuleDB2::CurrTestMode, 6);
    ClickMode(games, 4);
    ASSERT_EQ(ModuleDB2::CurrTestMode, 4);
    // After the switch the dictation field has lost focus. Keys then sent straight to that hidden
    // field must leave mode 4 and the wrong count untouched.
    EXPECT_NE(QApplication::focusWidget(), games.DictationBoard()->TextField());
    QTest::keyClicks(games.DictationBoard()->TextField(), QStringLiteral("xyz"));
    QTest::keyClick(games.DictationBoard()->TextField(), Qt::Key_Return);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 4);
    EXPECT_EQ(unit.WrongNum(), 0) << "keys sent to the hidden field answer nothing";
}
