/*
 * Checks that ModuleDB2::ResetProgramState drops the dictionary, word bank, learners and current
 * word, zeroes the current index and test mode, and unhooks WordReader and GameBarRefresher.
 * Before the reset ReadMe hands the word's key, repeat count and async flag to WordReader;
 * afterwards neither ReadMe nor RefreshGameBar reaches the old callbacks.
 */
#include "model/ModuleDB2.h"

#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramState, ResetReleasesEverythingAndUnhooksTheServices) {
    TempInstall install;
    install.LoadFixtureDictionary();
    install.SignInLearner(2);
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    CWord word;
    ModuleDB2::CurrWord = &word;
    ModuleDB2::CurrWordIndex = 3;
    ModuleDB2::CurrTestMode = 4;
    int refreshes = 0;
    QStringList read;
    ModuleDB2::GameBarRefresher = [&refreshes] { ++refreshes; };
    ModuleDB2::WordReader = [&read](const QString& key, qint16 times, bool async) {
        read << QStringLiteral("%1 %2 %3").arg(key).arg(times).arg(async);
    };
    word.English = U("APPLE");
    word.ReadMe(2, true);
    // The async flag true is formatted as 1.
    EXPECT_EQ(read, QStringList{U("APPLE 2 1")});

    ModuleDB2::ResetProgramState();

    EXPECT_EQ(ModuleDB2::TheDictionary, nullptr);
    EXPECT_EQ(ModuleDB2::TheWordBank, nullptr);
    EXPECT_EQ(ModuleDB2::CurrUser, nullptr);
    EXPECT_EQ(ModuleDB2::CurrWord, nullptr);
    for (const auto& learner : ModuleDB2::Learners)
        EXPECT_EQ(learner, nullptr);
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
    EXPECT_EQ(ModuleDB2::CurrTestMode, 0);
    word.ReadMe(1, false);
    ModuleDB2::RefreshGameBar();
    EXPECT_EQ(read.size(), 1) << "no reader after the reset";
    EXPECT_EQ(refreshes, 0);
}

} // namespace
