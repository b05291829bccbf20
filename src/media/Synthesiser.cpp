/*
 * Runs external speech programs to write wave files. festival gets one piped script for the whole
 * list; flite and espeak-ng get one process per text, two at once. A Voice maps to its program,
 * its arguments and its name, and success is judged only by the files the program leaves behind.
 * Wave wraps WriteWaves for one text in a temporary directory.
 */
#include "media/Synthesiser.h"

#include "core/ModuleCrpt.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Used only by the festival script's resample step; the flite and espeak-ng output rates are left
// as the programs write them.
constexpr int PlaybackRate = 22050;
constexpr int WordTimeoutMs = 30000;

// A Scheme string literal holding the text as it stands.
QString SchemeString(QString text) {
    // Backslashes are doubled before quotes are escaped, so the added escapes stay single: a"b\c
    // becomes "a\"b\\c".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool Finished(QProcess& process, int timeoutMs) {
    // True only for a normal exit with code 0. The callers ignore it and judge success by the wave
    // files instead.
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString Program(Synthesiser::Voice voice) {
    switch (voice) {
    case Synthesiser::Voice::FestivalSlt:
        return QStringLiteral("festival");
    case Synthesiser::Voice::EspeakUs:
    case Synthesiser::Voice::EspeakGb:
        return QStringLiteral("espeak-ng");
    default:
        return QStringLiteral("flite");
    }
}

// festival speaks the whole list in one run: its start-up costs more than a word.
void RunFestival(const QVector<QPair<QString, QString>>& textsAndFiles) {
    QString script = QStringLiteral(
        "(voice_cmu_us_slt_arctic_hts)\n"
        "(define (say-to text file)\n"
        "  (let ((utt (eval (list 'Utterance 'Text text))))\n"
        "    (utt.synth utt)\n"
        "    (utt.wave.resample utt %1)\n"
        "    (utt.save.wave utt file 'riff)))\n").arg(PlaybackRate);
    for (const auto& [text, file] : textsAndFiles)
        script += QStringLiteral("(say-to %1 %2)\n").arg(SchemeString(text), SchemeString(file));
    QProcess festival;
    festival.start(Program(Synthesiser::Voice::FestivalSlt), {QStringLiteral("--pipe")});
    festival.write(script.toUtf8());
    festival.closeWriteChannel();
    // The timeout grows by a step for every ten texts: 25 texts wait up to 3 × 30000 ms.
    Finished(festival, WordTimeoutMs * (1 + textsAndFiles.size() / 10));
}

QStringList Arguments(Synthesiser::Voice voice, const QString& text, const QString& file) {
    const auto flite = [&](const char* name) {
        return QStringList{QStringLiteral("-voice"), QLatin1String(name), QStringLiteral("-t"), text,
                           QStringLiteral("-o"), file};
    };
    switch (voice) {
    case Synthesiser::Voice::FliteSlt:
        return flite("slt");
    case Synthesiser::Voice::FliteAwb:
        return flite("awb");
    case Synthesiser::Voice::FliteRms:
        return flite("rms");
    case Synthesiser::Voice::FliteKal:
        return flite("kal16");
    case Synthesiser::Voice::EspeakGb:
        // espeak-ng's arguments carry no text; it reads the text from stdin (see RunPerText).
        return {QStringLiteral("-v"), QStringLiteral("en-gb"), QStringLiteral("--stdin"), QStringLiteral("-w"), file};
    default:
        return {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("--stdin"), QStringLiteral("-w"), file};
    }
}

// flite and espeak-ng start fast: a run per text, two at a time.
void RunPerText(Synthesiser::Voice voice, const QVector<QPair<QString, QString>>& textsAndFiles) {
    const QString program = Program(voice);
    const bool espeak = program == QLatin1String("espeak-ng");
    for (qsizetype i = 0; i < textsAndFiles.size(); i += 2) {
        QProcess runs[2];
        // With an odd count, the last pair starts only runs[0]; runs[1] stays NotRunning and is
        // skipped below.
        for (qsizetype k = 0; k < 2 && i + k < textsAndFiles.size(); ++k) {
            const auto& [text, file] = textsAndFiles.at(i + k);
            runs[k].start(program, Arguments(voice, text, file));
            if (espeak) {
                runs[k].write(text.toUtf8());
                // Closing the write channel ends espeak-ng's input, so it can finish the text.
                runs[k].closeWriteChannel();
            }
        }
        // Both runs of a pair end, or time out, before the next pair starts; each QProcess is
        // destroyed at the end of the iteration.
        for (QProcess& run : runs)
            if (run.state() != QProcess::NotRunning)
                Finished(run, WordTimeoutMs);
    }
}

} // namespace

QString Synthesiser::Name(Voice voice) {
    switch (voice) {
    case Voice::FestivalSlt:
        return QStringLiteral("festival_us_slt_hts");
    case Voice::FliteSlt:
        return QStringLiteral("flite_slt");
    case Voice::FliteAwb:
        return QStringLiteral("flite_awb");
    case Voice::FliteRms:
        return QStringLiteral("flite_rms");
    case Voice::FliteKal:
        return QStringLiteral("flite_kal16");
    case Voice::EspeakUs:
        return QStringLiteral("espeak_ng_en_us");
    case Voice::EspeakGb:
        return QStringLiteral("espeak_ng_en_gb");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

bool Synthesiser::IsInstalled(Voice voice) {
    // Looks the program up on the executable search path; the voice's own data is not checked.
    return !QStandardPaths::findExecutable(Program(voice)).isEmpty();
}

QStringList Synthesiser::WriteWaves(Voice voice, const QVector<QPair<QString, QString>>& textsAndFiles) {
    for (const auto& entry : textsAndFiles)
        QFile::remove(entry.second);
    if (voice == Voice::FestivalSlt)
        RunFestival(textsAndFiles);
    else
        RunPerText(voice, textsAndFiles);
    QStringList failed;
    for (const auto& [text, file] : textsAndFiles) {
        QFile wave(file);
        // A file that is missing, unreadable or not starting with "RIFF" counts as failed,
        // whatever the program's exit status.
        if (!wave.open(QIODevice::ReadOnly) || !wave.read(4).startsWith("RIFF"))
            failed << text;
    }
    return failed;
}

QByteArray Synthesiser::Wave(Voice voice, const QString& text) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("word.wav"));
    QByteArray wave;
    // The temporary directory and its file are removed when dir goes out of scope, after the bytes
    // have been read.
    if (!dir.isValid() || !WriteWaves(voice, {{text, file}}).isEmpty() || !ModuleCrpt::ReadFileBytes(file, wave))
        return QByteArray();
    return wave;
}
