/*
 * Checks the letter-arranging game in two layers. First come the pure ArrangeGame rules: snapping
 * a dropped letter behind a neighbour, judging one even row complete, and reading the row left to
 * right as the target word. Then the UC_PPK2 board runs over a unit of invented words, with the
 * random seed fixed so scattering and draw order repeat. The board cases cover letters landing on
 * distinct cells, a laid-out word opening the tip window and moving on, hints charged as errors,
 * words that cannot be laid out being skipped, and drags that follow the pointer but are clamped
 * to the board.
 */
#include "BoardMoves.h"
#include "core/RandomSource.h"
#include "games/ArrangeGame.h"
#include "games/FormGames.h"
#include "games/GameModeCtl.h"
#include "games/UC_PPK2.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Every rule-test rectangle has this size, so lefts 56 apart abut exactly and half the height is
// 48.5.
const QSize Letter(56, 97);

// One rectangle per left edge; with no tops each sits at y 200, otherwise tops is indexed
// alongside lefts and must be at least as long.
std::vector<QRect> Row(const std::vector<int>& lefts, const std::vector<int>& tops = {}) {
    std::vector<QRect> row;
    for (size_t i = 0; i < lefts.size(); ++i)
        row.emplace_back(QPoint(lefts[i], tops.empty() ? 200 : tops[i]), Letter);
    return row;
}

// The fixed letter sits at (100, 200) and the dropped one is index 1; -1 means no snap. The cases
// bound the reach: 83 px right (just under 1.5 × 56 = 84) snaps, 85 px does not, a letter left of
// the first never snaps, and 49 px down (over half of 97) does not.
TEST(ArrangeRules, ALetterDroppedJustRightOfAnotherSnapsBehindIt) {
    const struct {
        const char* name;
        QPoint dropped;
        int snapsTo;
    } cases[] = {
        {"a little to the right", {100 + 70, 230}, 0},
        {"almost one and a half widths", {100 + 83, 200}, 0},
        {"too far right", {100 + 85, 200}, -1},
        {"to the left", {60, 200}, -1},
        {"too far down", {130, 200 + 49}, -1},
    };
    for (const auto& c : cases) {
        const std::vector<QRect> letters{QRect(QPoint(100, 200), Letter), QRect(c.dropped, Letter)};
        EXPECT_EQ(ArrangeGame::SnapTarget(letters, 1), c.snapsTo) << c.name;
    }
}

// Lefts 100, 156, 212 are exactly 56 apart, so the letters touch. Gaps of 100 and 130 are too
// wide, a 10 px or 30 px step overlaps, and a different top for the last letter makes two rows.
TEST(ArrangeRules, OneRowEvenlyWithoutOverlapIsComplete) {
    const struct {
        const char* name;
        std::vector<QRect> letters;
        bool complete;
    } cases[] = {
        {"in a row", Row({100, 156, 212}), true},
        {"two rows", Row({100, 156, 212}, {200, 200, 300}), false},
        {"too wide", Row({100, 200, 330}), false},
        {"stacked", Row({100, 110, 212}), false},
        {"crowded", Row({100, 130, 160}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrangeGame::IsComplete(c.letters), c.complete) << c.name;
}

// The lambda puts every letter at y 0 in the order given, not sorted, so IsCorrectWord itself must
// order the letters by x. A "_" tile reads as the space in the target.
TEST(ArrangeRules, LettersReadLeftToRightWithTheUnderscoreAsASpace) {
    const auto read = [](const std::vector<std::pair<int, const char*>>& letters, const char* target) {
        std::vector<ArrangeGame::Letter> placed;
        for (const auto& l : letters)
            placed.push_back({QRect(QPoint(l.first, 0), Letter), U(l.second)});
        return ArrangeGame::IsCorrectWord(placed, U(target));
    };
    // Vector order g, d, o but x order 100 (d), 150 (o), 200 (g) reads "dog".
    EXPECT_TRUE(read({{200, "g"}, {100, "d"}, {150, "o"}}, "dog"));
    // Same tiles in x order g, o, d: the letters match but the order does not.
    EXPECT_FALSE(read({{100, "g"}, {150, "o"}, {200, "d"}}, "dog")) << "god is not dog";
    EXPECT_TRUE(read({{100, "i"}, {150, "c"}, {200, "e"}, {250, "_"}, {300, "t"}, {350, "e"}, {400, "a"}},
                     "ice tea"));
}

// The arrange board over a unit of made-up words, a learner signed in.
class ArrangeBoard : public ::testing::Test {
protected:
    // Seed 5 makes the scatter and word draw repeat from run to run; TearDown clears it so later
    // tests draw freely again.
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        RandomSource::Instance().SetFixedSeed(5);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }

    // An ASSERT failing inside this void helper returns only from the helper, not from the test.
    // Mode 5 is the one the fairness tests use to reach the arrange board.
    void MakeUnit(const QStringList& spellings) {
        for (const QString& spelling : spellings)
            ASSERT_TRUE(AddUnitWord(unit, spelling));
        ModuleDB2::CurrUnit = &unit;
        ModuleDB2::CurrTestMode = 5;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ClassUnit unit;
};

TEST_F(ArrangeBoard, LettersScatterToCellsOfTheirOwnAndAnArrangedWordShowsTheTip) {
    MakeUnit({U("dog"), U("ice tea"), U("cat"), U("red")});
    UC_PPK2 board;
    board.StartGame();
    // 60-point letters need room for a long word; at least 80 cells is what the unlayable-word
    // test relies on.
    EXPECT_GE(board.Rules().Rows() * board.Rules().Columns(), 80) << "about 5 × 16 cells for 60-point letters";
    // QPoint has no ordering, so the set orders by x then y; its size equals the letter count only
    // if no two letters share a position.
    std::set<QPoint, bool (*)(const QPoint&, const QPoint&)> places(
        [](const QPoint& a, const QPoint& b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    for (int i = 0; i < board.LetterCount(); ++i)
        places.insert(board.Letter(i)->pos());
    EXPECT_EQ(static_cast<int>(places.size()), board.LetterCount());
    // Each letter's flight is expected to pause ten times at FlightPauseMs, all counted by the
    // scripted platform instead of real sleeping.
    EXPECT_EQ(platform.sleptMilliseconds, board.LetterCount() * 10 * UC_PPK2::FlightPauseMs);

    CWord* first = board.Rules().Asked();
    // Handler returning 0 dismisses the FormTip window that arranging the word opens.
    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    LayLettersInRow(board);
    EXPECT_EQ(platform.modalWindows, QStringList{U("FormTip")});
    EXPECT_EQ(first->myTestedStatus, 1);
    EXPECT_NE(board.Rules().Asked(), first);
}

// Each hint click opens one modal and adds one to myTestedError, while the same word stays asked.
TEST_F(ArrangeBoard, EachHintRecordsAWrongAnswerAndShowsTheWord) {
    MakeUnit({U("dog"), U("cat"), U("red"), U("sun")});
    UC_PPK2 board;
    board.StartGame();
    CWord* asked = board.Rules().Asked();
    for (int hint = 1; hint <= 2; ++hint) {
        platform.modalHandlers.push_back([](QDialog&) { return 0; });
        QTest::mouseClick(board.HintButton(), Qt::LeftButton);
        EXPECT_EQ(asked->myTestedError, hint);
    }
    EXPECT_EQ(platform.modalWindows.size(), 2);
    EXPECT_EQ(board.Rules().Asked(), asked) << "the letters stay to be arranged";
}

// "a" and "I" have one letter, and 400 'x's exceed any grid, so only "dog" reaches the board. The
// loop stops after four words or when Asked() is null. All four still count as correct and
// GameOver reports a win.
TEST_F(ArrangeBoard, WordsThatCannotBeLaidOutAreNeverLaidOut) {
    MakeUnit({U("a"), U("I"), QString(400, QLatin1Char('x')), U("dog")});
    UC_PPK2 board;
    bool over = false;
    QObject::connect(&board, &UC_PPK2::GameOver, [&over](bool won) { over = won; });
    board.StartGame();
    QStringList laidOut;
    for (int word = 0; word < 4 && board.Rules().Asked(); ++word) {
        laidOut << board.Rules().Target();
        platform.modalHandlers.push_back([](QDialog&) { return 0; });
        LayLettersInRow(board);
    }
    EXPECT_EQ(laidOut, QStringList{U("dog")}) << "one letter, or more letters than cells, is never laid out";
    EXPECT_EQ(unit.CorrectNum(), 4);
    EXPECT_TRUE(over);
}

// The board is made large enough that a 400 px drag stays inside it.
TEST_F(ArrangeBoard, ALetterFollowsThePointerUntilReleasedAndStaysOnTheBoard) {
    MakeUnit({U("dog"), U("cat"), U("red"), U("sun")});
    UC_PPK2 board;
    board.resize(1000, 640);
    board.StartGame();
    QLabel* letter = board.Letter(0);
    const QPoint start = letter->pos();
    // The press at (10, 10) inside the letter is the grab point; later moves keep that offset.
    QTest::mousePress(letter, Qt::LeftButton, {}, QPoint(10, 10));
    // Far outside the letter: the letter that took the press still follows.
    QMouseEvent move(QEvent::MouseMove, QPointF(410, 60), letter->mapToGlobal(QPointF(410, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(letter, &move);
    // Pointer moved from (10, 10) to (410, 60) in letter coordinates, so the letter moves by (400,
    // 50).
    EXPECT_EQ(letter->pos(), start + QPoint(400, 50));
    QMouseEvent outside(QEvent::MouseMove, QPointF(-5000, 10), letter->mapToGlobal(QPointF(-5000, 10)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(letter, &outside);
    // A pointer 5000 px to the left would carry the letter off the board; its x is clamped to 5.
    EXPECT_EQ(letter->x(), 5) << "kept on the board";
    QTest::mouseRelease(letter, Qt::LeftButton, {}, QPoint(10, 10));
    const QPoint dropped = letter->pos();
    // No button is held after the release, so this move must leave the letter where it was
    // dropped.
    QMouseEvent after(QEvent::MouseMove, QPointF(50, 50), letter->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(letter, &after);
    EXPECT_EQ(letter->pos(), dropped) << "released: it stays";
}

} // namespace
