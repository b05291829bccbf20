/*
 * Plays a whole level run: every mode of the games window is answered right in turn until the
 * window closes. It then checks the results, the final message box, the mode buttons and the coins
 * won. AnswerRight reads the current board's own rule state to find the right answer for
 * ModuleDB2::CurrTestMode. Queued modal handlers press Next on each result window, so the run
 * moves on by itself.
 */
#include "BoardMoves.h"
#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "games/EnTextCtl.h"
#include "games/FormGameTip.h"
#include "games/FormGames.h"
#include "games/GameModeCtl.h"
#include "games/UC_FFK.h"
#include "games/UC_JJK.h"
#include "games/UC_MOXIE.h"
#include "games/UC_PPK2.h"
#include "games/UC_RRK.h"
#include "games/UC_XXK.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/FormTip.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"
#include "support/OpenGames.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const Words[] = {"apple", "pear", "lemon", "melon"};

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10));
}

// One right answer on the board of the current mode, found from the board's own state.
void AnswerRight(FormGames& games) {
    // Each case returns once it has answered. A break means nothing right was found, and it falls
    // through to the failure below.
    switch (ModuleDB2::CurrTestMode) {
    case 0:
    case 3:
        for (int i = 0; i < 4; ++i) {
            if (games.RecogniseBoard()->Rules().IsRight(i))
                return Click(games.RecogniseBoard()->Picture(i));
        }
        break;
    case 1:
        for (int i = 0; i < 4; ++i) {
            if (games.ChooseBoard()->Rules().IsRight(i))
                return Click(games.ChooseBoard()->TextCard(i));
        }
        break;
    case 2: {
        const UC_FFK& board = *games.MatchBoard();
        const auto& cards = board.Rules().Cards();
        // Picks the first two cards, not yet removed, that show the same word and clicks them one
        // after the other.
        for (size_t i = 0; i < cards.size(); ++i) {
            for (size_t j = i + 1; j < cards.size(); ++j) {
                if (cards[i].state != MatchGame::State::Removed && cards[j].state != MatchGame::State::Removed &&
                    cards[i].word == cards[j].word) {
                    Click(board.Card(static_cast<int>(i)));
                    return Click(board.Card(static_cast<int>(j)));
                }
            }
        }
        break;
    }
    case 4:
        for (int i = 0; i < 4; ++i) {
            if (games.FillInBoard()->Choice(i)->text() == QString(games.FillInBoard()->Rules().Target()))
                return Click(games.FillInBoard()->Choice(i));
        }
        break;
    case 5:
        return LayLettersInRow(*games.ArrangeBoard());
    case 6:
        // Types the asked spelling exactly and confirms it with Return.
        QTest::keyClicks(games.DictationBoard()->TextField(), games.DictationBoard()->Rules().Asked()->UserEn);
        return QTest::keyClick(games.DictationBoard()->TextField(), Qt::Key_Return);
    }
    ADD_FAILURE() << "no right answer found in mode " << ModuleDB2::CurrTestMode;
}

TEST(LevelSequence, EveryModeAnsweredRightEndsInTheSuccessMessage) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    install.LoadFixtureDictionary();
    install.SignInLearner(1);
    QStringList keys;
    for (const char* w : Words)
        keys << ModulePubFunc::WordKey(U(w));
    install.InstallVoices(keys);
    ClassPlaySound::InstallWordReader();
    RandomSource::Instance().SetFixedSeed(9);
    ClassUnit unit;
    for (const char* w : Words) {
        CWord* added = nullptr;
        ASSERT_TRUE(unit.AddWord(U(w), added, QString()));
    }
    ModuleDB2::CurrUnit = &unit;
    const qint32 coins = ModuleDB2::CurrUser->myCoin;

    // Each result window goes on to the next level; each tip window is closed.
    QList<int> ratios;
    for (int i = 0; i < 60; ++i) {
        // Sixty handlers are queued ahead. On a FormGameTip a handler records the ratio and clicks
        // Next; any other dialog is closed with 0.
        platform.modalHandlers.push_back([&ratios](QDialog& dialog) {
            if (auto* tip = qobject_cast<FormGameTip*>(&dialog)) {
                ratios << tip->Score().ratio;
                QTest::mouseClick(tip->ChoiceButton(FormGameTip::Next), Qt::LeftButton);
            }
            return 0;
        });
    }
    FormGames games;
    ASSERT_TRUE(OpenGames(games));
    // Runs up to 200 answers while the window stays open. In mode 2 it first waits half a deal
    // tick so the deal can progress.
    for (int answer = 0; answer < 200 && games.isVisible(); ++answer) {
        if (ModuleDB2::CurrTestMode == 2)
            QTest::qWait(UC_FFK::DealTickMs / 2);
        AnswerRight(games);
    }
    platform.modalHandlers.clear();
    RandomSource::Instance().ClearFixedSeed();

    EXPECT_FALSE(games.isVisible());
    // Seven results, one per mode, each at 100%.
    EXPECT_EQ(ratios, QList<int>(7, 100));
    ASSERT_FALSE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.boxes.last().text, U("恭喜你闯关成功！"));
    EXPECT_EQ(platform.boxes.last().title, U("闯关成功"));
    for (int mode = 0; mode < 7; ++mode)
        EXPECT_EQ(games.ModeBar()->ModeButton(mode)->Tag, U("game_diamond_green")) << mode;
    // A gain of 13 coins in all, counted as four games of one coin and three games of three.
    EXPECT_EQ(ModuleDB2::CurrUser->myCoin - coins, 4 * 1 + 3 * 3);
}

} // namespace
