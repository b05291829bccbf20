/*
 * Checks that game modes score fairly when answers collide or words cannot be played. A right pick
 * arriving during the pause after a wrong one must not erase the charge, a mismatched card counts
 * once as wrong, and words without a recording or too long for the arrange grid are neither asked
 * nor scored. The fixture opens the whole FormGames window over a unit with recordings installed
 * and seed 11. PausePlatform runs a scripted action inside a board's Wait, like a click arriving
 * mid-pause. AnswerModal queues handlers that dismiss dialogs and copy the result window's counts
 * into result.
 */
#include "BoardMoves.h"
#include "core/ModuleAPI.h"
#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "games/ChoiceGame.h"
#include "games/EnTextCtl.h"
#include "games/FormGameTip.h"
#include "games/FormGames.h"
#include "games/GameModeCtl.h"
#include "games/UC_FFK.h"
#include "games/UC_PPK2.h"
#include "games/UC_RRK.h"
#include "games/UC_XXK.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"
#include "support/OpenGames.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The scripted desktop, where a click can arrive while a board waits, as the real Wait lets it.
class PausePlatform : public ScriptedPlatform {
public:
    // The base Wait is recorded first. std::exchange empties duringWait before calling it, so the
    // action runs once even if it waits again itself.
    void Wait(int milliseconds) override {
        ScriptedPlatform::Wait(milliseconds);
        if (duringWait)
            std::exchange(duringWait, nullptr)();
    }
    // Runs once, inside the next wait.
    std::function<void()> duringWait;
};

// The reference is taken before the unique_ptr is moved into ModuleAPI, since after the move the
// local pointer is empty.
PausePlatform& InstallPausePlatform() {
    auto platform = std::make_unique<PausePlatform>();
    PausePlatform& ref = *platform;
    ModuleAPI::InstallPlatform(std::move(platform));
    return ref;
}

// What the result window showed.
struct Result {
    QString correct, wrong, untested, ratio;
};

// The games window over fixture words, all but `silent` of them with a recording, a learner
// signed in.
class Fairness : public ::testing::Test {
protected:
    // InstallWordReader is what lets listening mode play recordings; seed 11 fixes draws and
    // choice positions.
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        ClassPlaySound::InstallWordReader();
        RandomSource::Instance().SetFixedSeed(11);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }

    // Only words not listed in silent get a recording, keyed by WordKey. The test mode is not set
    // here; the mode button clicked in Play sets it.
    void MakeUnit(const QStringList& spellings, const QStringList& silent = {}) {
        QStringList voiced;
        for (const QString& spelling : spellings) {
            ASSERT_TRUE(AddUnitWord(unit, spelling));
            if (!silent.contains(spelling))
                voiced << ModulePubFunc::WordKey(spelling);
        }
        install.InstallVoices(voiced);
        ModuleDB2::CurrUnit = &unit;
    }
    // Finds the unit's word by its spelling as typed, returning nullptr when none matches.
    CWord* Word(const QString& spelling) {
        for (qint32 i = 0; i < unit.WordNum(); ++i) {
            CWord* word = nullptr;
            if (unit.GetWordByID(i, word) && word->UserEn == spelling)
                return word;
        }
        return nullptr;
    }
    // Opens the games window and clicks a mode button; an ASSERT failure ends only this helper.
    void Play(int mode) {
        ASSERT_TRUE(OpenGames(games));
        QTest::mouseClick(games.ModeBar()->ModeButton(mode), Qt::LeftButton);
    }
    // Answers the next modal window; the result window's counts are kept, and it closes the
    // games window.
    void AnswerModal() {
        // qobject_cast yields null for other dialogs such as the word tip, so only the result
        // window fills result; every dialog is answered with 0.
        platform.modalHandlers.push_back([this](QDialog& dialog) {
            if (const auto* tip = qobject_cast<FormGameTip*>(&dialog))
                result = {tip->CorrectLabel()->text(), tip->WrongLabel()->text(), tip->UntestedLabel()->text(),
                          tip->RatioLabel()->text()};
            return 0;
        });
    }
    // Used as a loop guard: once the result window is answered the games window closes, so this
    // turns false.
    bool Playing(int mode) const { return games.isVisible() && ModuleDB2::CurrTestMode == mode; }

    TempInstall install;
    PausePlatform& platform = InstallPausePlatform();
    ClassUnit unit;
    FormGames games;
    Result result;
};

// Mode 1 is played on the choose board; modes 0 and 3 share the recognise board.
const ChoiceGame& ChoiceRules(const FormGames& games) {
    return ModuleDB2::CurrTestMode == 1 ? games.ChooseBoard()->Rules() : games.RecogniseBoard()->Rules();
}

// Clicks a right or a wrong choice on the board of a choice mode (0, 1 or 3).
void Pick(FormGames& games, bool right) {
    // Takes the first non-empty choice whose rightness matches; if a small unit left no such
    // choice, the test is marked failed instead of clicking nothing.
    const ChoiceGame& rules = ChoiceRules(games);
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
        if (!rules.Choice(i) || rules.IsRight(i) != right)
            continue;
        QWidget* choice = ModuleDB2::CurrTestMode == 1 ? static_cast<QWidget*>(games.ChooseBoard()->TextCard(i))
                                                       : games.RecogniseBoard()->Picture(i);
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(20, 20));
        return;
    }
    ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " choice";
}

const char* const Fruit[] = {"apple", "banana", "orange", "pear", "grape"};

QStringList FruitUnit() {
    QStringList spellings;
    for (const char* w : Fruit)
        spellings << U(w);
    return spellings;
}

// Runs each choice test once for every choice mode listed in the instantiation.
class ChoiceFairness : public Fairness, public ::testing::WithParamInterface<int> {};

// A wrong pick and, while its cross is still up, the right one: the word asked then is charged
// and then answered without credit; the word after it is untouched.
TEST_P(ChoiceFairness, ARightPickDuringTheWrongPauseFollowsTheWrongOneOnTheSameWord) {
    // A right pick first, so the collision happens on the second word asked, not the first.
    MakeUnit(FruitUnit());
    Play(GetParam());
    Pick(games, true);
    CWord* asked = ChoiceRules(games).Asked();
    const qint32 points = ModuleDB2::CurrUser->myScore;
    // The wrong pick's pause calls Wait, which fires this right pick while the cross is still
    // shown.
    platform.duringWait = [this] { Pick(games, true); };
    Pick(games, false);
    // If duringWait is still set, no Wait ran after the wrong pick and the collision never
    // happened.
    ASSERT_FALSE(platform.duringWait) << "the right pick came during the pause";
    // -2 marks the word as once wrong; status -1 means it needs more right answers before it is
    // done.
    EXPECT_EQ(asked->iTestResult1, -2);
    EXPECT_EQ(asked->myTestedStatus, -1) << "wrong, then right once";
    EXPECT_EQ(ModuleDB2::CurrUser->myScore, points) << "no points after a wrong answer";
    EXPECT_EQ(unit.WrongNum(), 1) << "no other word charged";

    // The remaining four words answered right at once give 4 right, 1 wrong, 4 / 5 = 80%.
    AnswerModal();
    while (Playing(GetParam()))
        Pick(games, true);
    EXPECT_EQ(result.correct, U("4"));
    EXPECT_EQ(result.wrong, U("1"));
    EXPECT_EQ(result.ratio, U("80%"));
    for (const char* w : Fruit) {
        if (Word(U(w)) != asked) {
            EXPECT_EQ(Word(U(w))->iTestResult1, 1) << w;
        }
    }
}

// The last word picked wrongly and right at once: no perfect game, no coins.
TEST_P(ChoiceFairness, TheLastWordPickedWrongKeepsTheGameFromAPerfectScore) {
    MakeUnit(FruitUnit());
    // Three coins to start, so a wrongly earned perfect-game coin would show as 4.
    ModuleDB2::CurrUser->myCoin = 3;
    Play(GetParam());
    // Right picks until one word remains; that last word is the one charged.
    while (unit.CorrectNum() < unit.WordNum() - 1)
        Pick(games, true);
    CWord* last = ChoiceRules(games).Asked();
    AnswerModal();
    platform.duringWait = [this] { Pick(games, true); };
    Pick(games, false);
    ASSERT_FALSE(platform.duringWait) << "the right pick came during the pause";
    EXPECT_EQ(last->iTestResult1, -2);
    // The wrong pick did not end the game, so the last word comes round again.
    ASSERT_TRUE(Playing(GetParam())) << "the last word is asked again";
    while (Playing(GetParam()))
        Pick(games, true);
    EXPECT_EQ(last->iTestResult1, -2);
    EXPECT_EQ(result.wrong, U("1"));
    EXPECT_EQ(result.ratio, U("80%"));
    // The stored score is 80 and no coins are added, since the game was not perfect.
    EXPECT_EQ(unit.Score(static_cast<qint16>(GetParam())), 80);
    EXPECT_EQ(ModuleDB2::CurrUser->myCoin, 3);
}

// Mode 0 recognises, mode 1 chooses and mode 3 listens.
INSTANTIATE_TEST_SUITE_P(RecogniseChooseListen, ChoiceFairness, ::testing::Values(0, 1, 3));

TEST_F(Fairness, AWordMismatchedOnceAndThenMatchedCountsOnceAsWrong) {
    MakeUnit(FruitUnit());
    Play(2);
    const UC_FFK& board = *games.MatchBoard();
    // Finds the card of a word in one language that has not been removed yet; nullptr once the
    // pair is matched.
    const auto cardOf = [&board](qint32 word, bool english) {
        const auto& cards = board.Rules().Cards();
        for (size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].word == word && cards[i].english == english && cards[i].state != MatchGame::State::Removed)
                return board.Card(static_cast<int>(i));
        }
        return static_cast<NewWordPicCtl*>(nullptr);
    };
    // The Chinese card of word 0 with the English card of word 1 is a mismatch, charging word 0.
    QTest::mouseClick(cardOf(0, false), Qt::LeftButton);
    QTest::mouseClick(cardOf(1, true), Qt::LeftButton);
    AnswerModal();
    // Every pair is then matched in unit order, including word 0.
    for (qint32 word = 0; word < unit.WordNum(); ++word) {
        QTest::mouseClick(cardOf(word, false), Qt::LeftButton);
        QTest::mouseClick(cardOf(word, true), Qt::LeftButton);
    }
    EXPECT_EQ(result.correct, U("4"));
    // Word 0 counts once as wrong although it was matched later, so 4 of 5 is 80% with nothing
    // untested.
    EXPECT_EQ(result.wrong, U("1"));
    EXPECT_EQ(result.untested, U("0"));
    EXPECT_EQ(result.ratio, U("80%"));
    CWord* charged = nullptr;
    unit.GetWordByID(0, charged);
    for (const char* w : Fruit)
        EXPECT_EQ(Word(U(w))->iTestResult1, Word(U(w)) == charged ? -2 : 1) << w;
}

// A word without a recording cannot be listened to: it is neither asked nor scored.
TEST_F(Fairness, ListeningSkipsAWordWithoutARecording) {
    QStringList spellings = FruitUnit();
    spellings << U("peach");
    // Six words, but "peach" has no recording.
    MakeUnit(spellings, {U("peach")});
    Play(3);
    const qint32 points = ModuleDB2::CurrUser->myScore;
    // One wrong pick first, so the result shows 1 wrong.
    Pick(games, false);
    AnswerModal();
    while (Playing(3)) {
        EXPECT_NE(ChoiceRules(games).Asked(), Word(U("peach")));
        Pick(games, true);
    }
    EXPECT_EQ(Word(U("peach"))->iTestResult1, 0);
    // Five words are asked; only the four right at once score, at ten points each.
    EXPECT_EQ(ModuleDB2::CurrUser->myScore, points + 40) << "ten points for each of four words right at once";
    EXPECT_EQ(result.correct, U("4"));
    EXPECT_EQ(result.wrong, U("1"));
    EXPECT_EQ(result.untested, U("1"));
    // Ratio over the five asked words, not all six: 4 / 5 = 80%, with peach counted as untested.
    EXPECT_EQ(result.ratio, U("80%")) << "four of the five words asked";
}

// Without any recording there is nothing to listen to: the board says so, and only there.
TEST_F(Fairness, ListeningWithoutAnyRecordingSaysWhyNothingPlays) {
    // Every word is silent, so there is nothing to ask.
    MakeUnit(FruitUnit(), FruitUnit());
    Play(3);
    const UC_RRK* board = games.RecogniseBoard();
    // Nothing was asked, so no result window closes the games window.
    EXPECT_TRUE(Playing(3)) << "no game to score";
    EXPECT_TRUE(board->NoRecordingNote()->isVisible());
    EXPECT_TRUE(board->NoRecordingNote()->text().startsWith(U("这个单元的单词都还没有录音")));
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i)
        EXPECT_FALSE(board->Picture(i)->isVisible());
    // The recognise board is shared with mode 0, which needs no recording: the note hides and
    // pictures return.
    Play(0);
    EXPECT_FALSE(board->NoRecordingNote()->isVisible()) << "the text variant asks every word";
    EXPECT_TRUE(board->Picture(0)->isVisible());
}

// A word longer than the grid has cells cannot be scattered: it is neither asked nor scored.
TEST_F(Fairness, ArrangeSkipsAWordTooLongForItsGrid) {
    // Thirty "abc" joined by spaces make 30 × 3 + 29 = 119 letters, more than the grid's cells.
    const QString tooLong = QStringList(30, U("abc")).join(QLatin1Char(' '));
    MakeUnit({U("dog"), U("cat"), U("red"), U("sun"), tooLong});
    Play(5);
    UC_PPK2& board = *games.ArrangeBoard();
    const qint32 points = ModuleDB2::CurrUser->myScore;
    AnswerModal();
    // The hint charges the first word asked, giving the one wrong in the result.
    QTest::mouseClick(board.HintButton(), Qt::LeftButton);
    while (Playing(5)) {
        EXPECT_NE(board.Rules().Asked(), Word(tooLong));
        // Each round queues two handlers, enough for the word's tip window and, after the last
        // word, the result window.
        AnswerModal(); // the word in the tip window
        AnswerModal(); // the result, after the last word
        LayLettersInRow(board);
    }
    EXPECT_EQ(Word(tooLong)->iTestResult2, 0);
    // Three-letter words at five points a letter give 15 each; only the three unhinted words
    // score, so 3 × 15.
    EXPECT_EQ(ModuleDB2::CurrUser->myScore, points + 3 * 15) << "five points a letter for three words right at once";
    EXPECT_EQ(result.correct, U("3"));
    EXPECT_EQ(result.wrong, U("1"));
    EXPECT_EQ(result.untested, U("1"));
    // The skipped word is untested and not asked, so the ratio is 3 / 4 = 75%.
    EXPECT_EQ(result.ratio, U("75%")) << "three of the four words asked";
}

} // namespace
