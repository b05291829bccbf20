/*
 * Checks scoring and drawing rules without opening a window. It covers GameModes captions and rank
 * bands, GameScore::Settle ratios and coins, GameHost's leaving prompt, leaving coin and next
 * level, and ChoiceGame's drawing, choices and listening skips. The fixture fills a unit with
 * generated words spelled "word0", "word1" and so on, whose dictionary key is the upper-case
 * spelling. Its Play helper drives answers through SetStatus directly: -1 for a wrong answer and 1
 * for a right one, repeated until each word's status is above zero.
 */
#include "core/RandomSource.h"
#include "games/ChoiceGame.h"
#include "games/GameHost.h"
#include "games/GameScore.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/GameModes.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A signed-in learner and a unit of made-up words the dictionary knows.
class GameRules : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        RandomSource::Instance().SetFixedSeed(7);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }

    // Word i is spelled "wordi", keyed "WORDi" and means "词i"; it goes into the dictionary before
    // the unit, since the unit adds it by spelling.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            CWord word;
            word.UserEn = QStringLiteral("word%1").arg(i);
            word.English = word.UserEn.toUpper();
            word.Chinese = U("词") + QString::number(i);
            ModuleDB2::TheDictionary->AddWord(word);
            CWord* added = nullptr;
            ASSERT_TRUE(unit.AddWord(word.UserEn, added, QString()));
        }
    }
    CWord* Word(int i) {
        CWord* w = nullptr;
        unit.GetWordByID(i, w);
        return w;
    }
    // Answers the unit's words: the first `wrong` of them once wrongly, then all until done.
    void Play(int wrong, qint16 mode) {
        ModuleDB2::CurrTestMode = mode;
        unit.InitTestStatus();
        for (int i = 0; i < wrong; ++i)
            Word(i)->SetStatus(-1, -1);
        for (int i = 0; i < unit.WordNum(); ++i) {
            while (Word(i)->myTestedStatus <= 0)
                Word(i)->SetStatus(1, -1);
        }
    }

    TempInstall install;
    ClassUnit unit;
};

// Each pair of cases sits on a band edge, for example 4 and 5 or 999 and 1000; negative coins fall
// in the lowest band.
TEST(GameModesTable, RanksAtTheirEdges) {
    const struct {
        qint32 coins;
        const char* rank;
    } cases[] = {{-3, "新兵"}, {4, "新兵"}, {5, "上士"}, {19, "上士"}, {20, "少尉"}, {99, "中尉"},
                 {100, "上尉"}, {999, "中校"}, {1000, "上校"}, {4999, "少将"}, {5000, "大将"}};
    for (const auto& c : cases)
        EXPECT_EQ(GameModes::RankCaption(c.coins), U("军衔：") + U(c.rank)) << c.coins;
    EXPECT_EQ(GameModes::Caption(6), U("单词默写"));
    // Mode 7 has no caption.
    EXPECT_TRUE(GameModes::Caption(7).isEmpty());
}

TEST_F(GameRules, TheRatioDividesFirstAndAPerfectGameEarnsItsModesCoins) {
    Fill(50);
    // 50 words, 21 wrong, so 29 are right at once.
    Play(21, 1);
    GameScore score = GameScore::Settle(unit, 1);
    // 29 / 50 × 100 computes to 57.99… in double and is truncated, so dividing before multiplying
    // yields 57, not 58.
    EXPECT_EQ(score.ratio, 57) << "29 / 50 × 100 in double precision is 57.99…";
    EXPECT_EQ(score.wrong, 21);
    EXPECT_EQ(score.coins, 0);
    EXPECT_EQ(unit.Score(1), 57);
    // Settling resets every word, so the next Play starts clean.
    EXPECT_EQ(unit.WrongNum(), 0) << "every word untested again";

    const struct {
        qint16 mode;
        int wrong;
        qint32 ratio, coins, stored;
    } games[] = {{3, 0, 100, 1, 100}, {5, 0, 100, 3, 100}, {4, 1, 98, 0, 98}, {4, 25, 50, 0, 98}};
    qint32 coins = ModuleDB2::CurrUser->myCoin;
    for (const auto& g : games) {
        Play(g.wrong, g.mode);
        score = GameScore::Settle(unit, g.mode);
        coins += g.coins;
        EXPECT_EQ(score.ratio, g.ratio) << g.mode;
        EXPECT_EQ(score.coins, g.coins) << g.mode;
        EXPECT_EQ(ModuleDB2::CurrUser->myCoin, coins) << g.mode;
        EXPECT_EQ(unit.Score(g.mode), g.stored) << "the best score is kept";
    }
    // 50 finished words at ten points each is 500; the line states the points but does not add
    // them.
    EXPECT_EQ(score.CoinsLine(), U("恭喜你获得0个金币,积500分")) << "ten points a finished word, shown only";
    Play(0, 3);
    EXPECT_EQ(GameScore::Settle(unit, 3).CoinsLine(), U("恭喜你获得1个金币,积500分"));
}

TEST_F(GameRules, LeavingEarlyAsksOnlyWithSomeButNotAllWordsPending) {
    Fill(4);
    ModuleDB2::CurrTestMode = 0;
    EXPECT_FALSE(GameHost::AsksBeforeLeaving(unit)) << "nothing pending";
    // One of four words pending: some but not all, so leaving asks and names the count.
    Word(0)->SetStatus(-1, -1);
    EXPECT_TRUE(GameHost::AsksBeforeLeaving(unit));
    EXPECT_EQ(GameHost::LeavingQuestion(unit), U("游戏还有1个单词没有完成，提前结束要扣一个金币喔！你确定现在要结束吗?"));
    for (int i = 1; i < 4; ++i)
        Word(i)->SetStatus(-1, -1);
    // All four pending is the same as not started, so no question.
    EXPECT_FALSE(GameHost::AsksBeforeLeaving(unit)) << "every word pending";

    const struct {
        qint32 before, after;
    } coins[] = {{2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : coins) {
        ModuleDB2::CurrUser->myCoin = c.before;
        GameHost::TakeLeavingCoin(*ModuleDB2::CurrUser);
        EXPECT_EQ(ModuleDB2::CurrUser->myCoin, c.after) << c.before;
    }
}

TEST_F(GameRules, NextLevelWalksTheModesThenTheFirstBelowFull) {
    Fill(4);
    // With nothing settled, mode 2 is followed by mode 3.
    EXPECT_EQ(GameHost::NextLevel(2, unit, true), 3);
    for (qint16 m = 0; m < GameModes::Count; ++m)
        unit.SetUnitStatus(m, m == 4 ? 80 : 100);
    EXPECT_EQ(GameHost::NextLevel(6, unit, true), 4);
    unit.SetUnitStatus(4, 100);
    // Every mode is full, so there is no next level and the window closes.
    EXPECT_EQ(GameHost::NextLevel(6, unit, true), GameHost::CloseWindow);
}

TEST_F(GameRules, AWrongWordStaysInTheDrawUntilRightThreeMoreTimes) {
    Fill(4);
    ModuleDB2::CurrTestMode = 1;
    ChoiceGame game;
    game.Start(unit);
    ASSERT_TRUE(game.DrawWord());
    CWord* missed = game.Asked();
    // The missed word must come round three more times, each answered right, before the game ends.
    game.RecordWrong();
    int askedAgain = 0;
    while (game.DrawWord()) {
        if (game.Asked() == missed)
            ++askedAgain;
        game.RecordRight();
    }
    EXPECT_EQ(askedAgain, 3);
    EXPECT_TRUE(game.IsOver());
    EXPECT_TRUE(game.Won());
    // Four of four words are done, and the game counts as won despite the miss.
    EXPECT_EQ(game.Progress(), U("4 / 4"));
}

TEST_F(GameRules, ChoicesAreFourDifferentWordsAndFewerWordsLeavePlacesEmpty) {
    for (int words : {3, 4, 7}) {
        // A fresh unit for each size; the dictionary keeps the earlier words, which Fill adds
        // again.
        unit = ClassUnit();
        Fill(words);
        ChoiceGame game;
        game.Start(unit);
        for (int round = 0; round < 10 && game.DrawWord(); ++round) {
            std::set<CWord*> shown;
            int right = 0;
            for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
                if (CWord* choice = game.Choice(i)) {
                    EXPECT_TRUE(shown.insert(choice).second) << "a word shown twice with " << words << " words";
                    right += game.IsRight(i) ? 1 : 0;
                }
            }
            EXPECT_EQ(right, 1);
            // At most four choices, each a different word with exactly one right; three words
            // leave one place empty.
            EXPECT_EQ(static_cast<int>(shown.size()), std::min(words, 4));
            game.RecordRight();
        }
    }
}

// A word showing the asked word's meaning or picture is never another choice: a child who knows
// the word would have two right answers. Too few other words leave places empty, as in a small unit.
TEST_F(GameRules, NoQuestionOffersTwoRightAnswers) {
    using Groups = std::vector<std::vector<int>>;
    const struct {
        int words;
        Groups sameMeaning, samePicture;
    } units[] = {
        {6, {{0, 1}}, {}},                // goodbye and bye
        {4, {{0, 1}}, {}},                // only two other words for the asked one
        {5, {{0, 1, 2}}, {}},             // three words, one meaning
        {6, {}, {{2, 3}}},                // one picture
        {8, {{0, 1}, {4, 5}}, {{1, 6}}},  // both at once
    };
    for (const auto& u : units) {
        unit = ClassUnit();
        Fill(u.words);
        // The dictionary's words and the picture folder outlive the unit of the case before.
        for (int i = 0; i < u.words; ++i) {
            Word(i)->Chinese = U("词") + QString::number(i);
            QFile::remove(install.Path(U("pics/") + Word(i)->English + U(".enp")));
        }
        std::vector<std::set<CWord*>> alike(static_cast<size_t>(u.words));
        // Applies a group's shared meaning or picture, then records every other member as a twin
        // of each word, so alike never holds the word itself.
        const auto join = [&](const Groups& groups, const std::function<void(const std::vector<int>&)>& make) {
            for (const auto& group : groups) {
                make(group);
                for (int a : group) {
                    for (int b : group) {
                        if (a != b)
                            alike[static_cast<size_t>(a)].insert(Word(b));
                    }
                }
            }
        };
        join(u.sameMeaning, [&](const std::vector<int>& group) {
            for (int i : group)
                Word(i)->Chinese = U("再见");
        });
        join(u.samePicture, [&](const std::vector<int>& group) {
            for (int i : group)
                install.WriteBytes(U("pics/") + Word(i)->English + U(".enp"), "one picture");
        });
        ChoiceGame game;
        game.Start(unit);
        for (int round = 0; round < 40 && game.DrawWord(); ++round) {
            qint32 position = 0;
            // The asked word's index in the unit picks its twins.
            while (Word(position) != game.Asked())
                ++position;
            const std::set<CWord*>& twins = alike[static_cast<size_t>(position)];
            int shown = 0;
            int right = 0;
            for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
                if (CWord* choice = game.Choice(i)) {
                    ++shown;
                    right += game.IsRight(i) ? 1 : 0;
                    EXPECT_EQ(twins.count(choice), 0u) << choice->UserEn.toStdString() << " beside "
                                                       << game.Asked()->UserEn.toStdString();
                }
            }
            EXPECT_EQ(right, 1);
            // Choices come only from the asked word and its non-twins. For example, with 4 words
            // where words 0 and 1 share a meaning, asking word 0 leaves 4 − 1 = 3 choices.
            EXPECT_EQ(shown, std::min(4, u.words - static_cast<int>(twins.size())));
            game.RecordRight();
        }
    }
}

TEST_F(GameRules, ListeningSkipsAWordWithoutRecording) {
    Fill(4);
    // Recordings exist for WORD0 to WORD2, so word 3 cannot be listened to.
    install.InstallVoices({U("WORD0"), U("WORD1"), U("WORD2")});
    ModuleDB2::CurrTestMode = 3;
    ChoiceGame game;
    game.SetListening(true);
    game.Start(unit);
    std::set<CWord*> asked;
    while (game.DrawWord()) {
        asked.insert(game.Asked());
        game.RecordRight();
    }
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.count(Word(3)), 0u);
    EXPECT_EQ(Word(3)->iTestResult1, 0) << "no level for a word never asked";
    // The skipped word is left out of the progress count, so 3 / 3 is a win.
    EXPECT_EQ(game.Skipped(), 1);
    EXPECT_EQ(game.Progress(), U("3 / 3"));
    EXPECT_TRUE(game.Won());

    QFile::remove(install.Path(U("voice/WORD0.enw")));
    QFile::remove(install.Path(U("voice/WORD1.enw")));
    QFile::remove(install.Path(U("voice/WORD2.enw")));
    // With no recordings left, nothing can be drawn, and a game with nothing asked is not over.
    game.Start(unit);
    EXPECT_FALSE(game.DrawWord()) << "no word has a recording";
    EXPECT_FALSE(game.IsOver()) << "nothing was asked: no game to end, as for an empty unit";

    unit = ClassUnit();
    game.Start(unit);
    EXPECT_FALSE(game.DrawWord());
    EXPECT_FALSE(game.IsOver()) << "an empty unit has no game to end";
}

} // namespace
