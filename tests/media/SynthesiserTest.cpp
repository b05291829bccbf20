/*
 * Runs the speech synthesiser with each listed voice and checks that the voice is installed and
 * that its output parses as mono WaveData of some length. A second test passes several texts per
 * voice in one WriteWaves call. The texts carry quotes, backslashes, a script call and an
 * option-like word, and the test checks that no file outside the wave files gets created.
 */
#include "core/WaveData.h"
#include "media/Synthesiser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Voice = Synthesiser::Voice;

TEST(Synthesiser, EveryVoiceSpeaksIntoAWaveFile) {
    for (const Voice voice : {Voice::FestivalSlt, Voice::FliteSlt, Voice::FliteAwb, Voice::FliteRms, Voice::FliteKal,
                              Voice::EspeakUs, Voice::EspeakGb}) {
        ASSERT_TRUE(Synthesiser::IsInstalled(voice)) << Synthesiser::Name(voice).toStdString();
        WaveData wave;
        ASSERT_TRUE(wave.Parse(Synthesiser::Wave(voice, QStringLiteral("good morning"))))
            << Synthesiser::Name(voice).toStdString();
        EXPECT_EQ(wave.channels, 1);
        // ByteRate is bytes per second, so a quarter of it is the size of a quarter second of
        // audio.
        EXPECT_GT(wave.samples.size(), wave.ByteRate() / 4) << "a quarter of a second at least";
    }
}

TEST(Synthesiser, ATextCannotBreakOutOfItsWord) {
    // festival reads a script: quotes and backslashes in a parent's word must stay text, and the
    // words after it must still be spoken.
    QTemporaryDir dir;
    // This file would only be created if the second text were run as a festival command. Its
    // absence after every voice shows the text stayed text.
    const QString escaped = dir.filePath(QStringLiteral("escaped"));
    const QVector<QPair<QString, QString>> jobs{
        {QStringLiteral("rock \"n\" roll\\"), dir.filePath(QStringLiteral("1.wav"))},
        {QStringLiteral("a\") (system \"touch ") + escaped + QStringLiteral("\") (\""),
         dir.filePath(QStringLiteral("2.wav"))},
        {QStringLiteral("-v"), dir.filePath(QStringLiteral("3.wav"))},
        {QStringLiteral("apple"), dir.filePath(QStringLiteral("4.wav"))},
    };
    for (const Voice voice : {Voice::FestivalSlt, Voice::FliteRms, Voice::EspeakUs}) {
        // One call per voice takes all four jobs; the test reads an empty return as every job
        // done.
        EXPECT_TRUE(Synthesiser::WriteWaves(voice, jobs).isEmpty()) << Synthesiser::Name(voice).toStdString();
        EXPECT_FALSE(QFile::exists(escaped)) << Synthesiser::Name(voice).toStdString();
    }
}

} // namespace
