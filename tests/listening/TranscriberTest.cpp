#include "listening/PhoneSpelling.h"
#include "listening/Transcriber.h"

#include <gtest/gtest.h>

namespace {

struct Spelling {
    const char* given;
    const char* expected;
};

TEST(Transcriber, PutsTheStressMarkBeforeTheSyllable) {
    const Spelling cases[] = {
        {"kəmpjˈuːtə", "kəmˈpjuːtə"},      // the onset "pj" moves with the mark
        {"sˈiːhɔːs", "ˈsiːhɔːs"},          // at the start of the word
        {"æbstɹˈækt", "æbˈstɹækt"},        // "bstɹ" cannot begin a syllable, "stɹ" can
        {"ˈɛkstɹə", "ˈɛkstɹə"},            // already before its syllable
        {"ɡˌʊdmˈɔːnɪŋ", "ˌɡʊdˈmɔːnɪŋ"},    // secondary stress too
        {"ɡˈʊd ˈiːvnɪŋ", "ˈɡʊd ˈiːvnɪŋ"},  // each word of a phrase
        {"bɐnˈɑːnə", "bɐˈnɑːnə"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Transcriber::StressBeforeSyllable(QString::fromUtf8(c.given)).toStdString(), c.expected) << c.given;
}

TEST(Transcriber, WritesEspeakTranscriptionsTheDictionaryWay) {
    ASSERT_TRUE(Transcriber::Available());
    EXPECT_EQ(Transcriber::Ipa(QStringLiteral("computer"), Transcriber::Accent::British).toStdString(),
              "kəmˈpjuːtə");
    EXPECT_TRUE(Transcriber::Ipa(QStringLiteral("computer"), Transcriber::Accent::American).contains(QChar(0x025A)))
        << "American English keeps its r";
}

TEST(PhoneSpelling, SpellsIpaInTheRecognisersPhones) {
    const Spelling cases[] = {
        {"həˈləʊ", "HH AH L OW"},
        {"ˈtʃɜːtʃ", "CH ER CH"},        // affricates and long vowels are one phone each
        {"dʒæm", "JH AE M"},
        {"ˈθæŋk juː", "TH AE NG K Y UW"},
        {"bɛə", "B EH R"},              // a centring diphthong keeps its r
        {"ˈˌː", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneSpelling::FromIpa(QString::fromUtf8(c.given)).toStdString(), c.expected) << c.given;
}

} // namespace
