/*
 * Drives QtPlatform's message boxes, input prompt, file dialogs and file-backed microphone through
 * a running Qt application. The dialog calls block, so each test arms OnNextDialog first. Its
 * polling timer finds the modal widget and hands it to a lambda that reads its captions or answers
 * it, and anything still open is then rejected so the call returns. The microphone tests write a
 * wave file, point PELLIMOR_MICROPHONE_FILE at it and bound how many samples RecordSpeech keeps.
 */
#include "app/QtPlatform.h"
#include "core/WaveData.h"
#include "app/QtTranslations.h"
#include "support/ChineseText.h"
#include "listening/SpeechAudio.h"
#include "media/Synthesiser.h"
#include "support/HeardSpeech.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Hands the next modal window Qt shows to act, which answers it; a window left open is rejected.
void OnNextDialog(std::function<void(QDialog&)> act) {
    // The timer has no parent and runs until a dialog turns up. The dialog's own event loop keeps
    // firing it every 10 ms while the opening call blocks.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // Rejecting whatever act left visible keeps a test from hanging when its click did not
        // close the dialog.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

QStringList ButtonTexts(const QWidget& window) {
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Only visible buttons with a caption are counted, and the list is sorted so that
        // comparisons ignore layout order.
        if (button->isVisibleTo(&window) && !button->text().isEmpty())
            texts << button->text();
    }
    texts.sort();
    return texts;
}

QStringList LabelTexts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// The column titles of a file dialog's detail view and the type it gives the folder's first file
// (its size and date follow the desktop's regional settings, not the program).
QStringList FileColumnTexts(const QDialog& dialog) {
    const auto* view = dialog.findChild<QTreeView*>(U("treeView"));
    if (!view)
        return {};
    const QAbstractItemModel* model = view->model();
    const QModelIndex folder = view->rootIndex();
    // The dialog's model may fill in after the dialog opens, so this waits up to 5 seconds for a
    // first row. If none comes, it returns an empty list, which the size check of the caller then
    // fails.
    if (!QTest::qWaitFor([&] { return model->rowCount(folder) > 0; }, 5000))
        return {};
    QStringList texts;
    for (int column = 0; column < model->columnCount(folder); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    // The third column of the detail view is read as the file type.
    const int typeColumn = 2;
    return texts << model->index(0, typeColumn, folder).data().toString();
}

TEST(QtPlatform, MessageBoxesAndThePromptSayTheProgramsWords) {
    QtPlatform platform;
    const struct {
        Platform::Buttons buttons;
        QStringList texts; // sorted
    } boxes[] = {
        {Platform::Buttons::Ok, {U("确定")}},
        {Platform::Buttons::OkCancel, {U("取消"), U("确定")}},
        {Platform::Buttons::YesNo, {U("否(&N)"), U("是(&Y)")}},
        {Platform::Buttons::YesNoCancel, {U("取消"), U("否(&N)"), U("是(&Y)")}},
    };
    for (const auto& box : boxes) {
        QStringList shown;
        OnNextDialog([&shown](QDialog& dialog) { shown = ButtonTexts(dialog); });
        platform.MessageBox(U("真的要退出吗?"), box.buttons, Platform::Icon::Warning, U("Tovanu"));
        EXPECT_EQ(shown, box.texts);
    }

    QStringList shown;
    QString prompt;
    OnNextDialog([&](QDialog& dialog) {
        shown = ButtonTexts(dialog);
        prompt = LabelTexts(dialog).join(U("|")) + U("|") + dialog.windowTitle();
        // The accept button is found by its Chinese caption, so the click only happens when that
        // caption is shown.
        dialog.findChild<QLineEdit*>()->setText(U("小明"));
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == U("确定"))
                button->click();
        }
    });
    QString answer = U("Mary");
    EXPECT_TRUE(platform.InputBox(U("请输入新的昵称:"), U("更改用户名"), answer));
    EXPECT_EQ(shown, (QStringList{U("取消"), U("确定")}));
    EXPECT_EQ(prompt, U("请输入新的昵称:|更改用户名"));
    EXPECT_EQ(answer, U("小明"));

    // A rejected prompt must return false and keep the answer from the previous accepted prompt.
    OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(platform.InputBox(U("请输入新的昵称:"), U("更改用户名"), answer));
    EXPECT_EQ(answer, U("小明")) << "cancel keeps the answer";
}

TEST(QtPlatform, QtsOwnDialogsSpeakChineseWithItsTranslations) {
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + U("/qtbase_zh_CN.qm");
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << "Qt's Chinese translations are not installed: " << catalogue.toStdString();
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
    QtPlatform platform;
    // Latin letters, but not the keys of Chinese captions such as "打开(&O)".
    const QRegularExpression latin(U("(?<!&)[A-Za-z]"));
    const QList<Platform::FileFilter> filters{{U("文本文件 (*.txt)"), U("*.txt")}};
    QTemporaryDir folder;
    QFile book(folder.filePath(U("三年级上册.txt")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    // The file must exist before the dialog opens, so that FileColumnTexts finds a row and a type
    // to read.
    book.write(QByteArray(460, 'a'));
    book.close();
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList texts;
        OnNextDialog([&texts](QDialog& dialog) {
            texts = LabelTexts(dialog) + ButtonTexts(dialog) + FileColumnTexts(dialog);
        });
        if (save)
            platform.SaveFileDialog(U("导出学习记录"), folder.filePath(U("记录.txt")), filters);
        else
            platform.OpenFileDialog(U("导入教材"), folder.path(), filters);
        EXPECT_GE(texts.size(), 5 + 5) << "look in, file name, file type, accept, cancel; four columns, a type";
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(latin)) << text.toStdString();
    }
}

// PELLIMOR_MICROPHONE_FILE stands in for the microphone, read as a device would be heard: the
// recording stops once speech has been followed by quiet, or at the limit.
class MicrophoneFile : public ::testing::Test {
protected:
    // Clearing the variable keeps the next test from reading a path in a temporary folder that has
    // since been removed.
    void TearDown() override { qunsetenv("PELLIMOR_MICROPHONE_FILE"); }
    Platform::SpeechRecording Hear(const QByteArray& wave, int limit) {
        const QString path = folder.filePath(U("heard.wav"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wave);
        file.close();
        qputenv("PELLIMOR_MICROPHONE_FILE", path.toLocal8Bit());
        return platform.RecordSpeech(limit);
    }
    QTemporaryDir folder;
    QtPlatform platform;
};

TEST_F(MicrophoneFile, ListeningEndsAfterTheSpeechOrAtTheLimit) {
    const QVector<qint16> word = HeardSpeech::Said(U("banana"));
    ASSERT_GT(word.size(), 4000);
    const QVector<qint16> quiet(16000, 0);
    // At 16000 samples a second, quiet is one second and a limit of 3000 gives 48000 samples, so
    // the limit is in milliseconds. Four seconds of quiet therefore stop at exactly 48000, three
    // words under a 500 limit stop at 8000, and the first case allows the word plus up to 12000
    // samples of quiet.
    const struct {
        const char* name;
        QVector<qint16> samples;
        int limit;
        qsizetype least, most;
    } cases[] = {
        // The second word comes after a second of quiet: listening has stopped by then.
        {"a word, quiet, a word", word + quiet + word, 3000, word.size() / 2, word.size() + 12000},
        {"a word and no more", word, 3000, word.size() - 2, word.size()},
        {"quiet longer than the limit", quiet + quiet + quiet + quiet, 3000, 48000, 48000},
        {"speech cut by the limit", word + word + word, 500, 8000, 8000},
    };
    for (const auto& c : cases) {
        const Platform::SpeechRecording heard = Hear(WaveData::MonoPcm16(c.samples, 16000), c.limit);
        EXPECT_TRUE(heard.microphone) << c.name;
        EXPECT_GE(heard.samples.size(), c.least) << c.name;
        EXPECT_LE(heard.samples.size(), c.most) << c.name;
    }
}

TEST_F(MicrophoneFile, AFileAtAnotherRateIsHeardAt16kHzAndAMissingOneIsNoMicrophone) {
    const QByteArray wave = Synthesiser::Wave(Synthesiser::Voice::EspeakUs, U("horse"));
    ASSERT_GT(wave.size(), 44);
    // Bytes 24 to 27 of a standard RIFF wave header hold the sample rate in little-endian order.
    // Requiring a rate other than 16000 makes the recording go through resampling.
    const quint32 rate = qFromLittleEndian<quint32>(wave.constData() + 24);
    ASSERT_NE(rate, 16000u) << "espeak-ng speaks at its own rate";
    const Platform::SpeechRecording heard = Hear(wave, 3000);
    EXPECT_TRUE(heard.microphone);
    const QVector<qint16> whole = SpeechAudio::FromWave(wave);
    // Resampling may gain or lose a sample or two at the end, hence the tolerance of 2, but the
    // first 4000 samples must equal SpeechAudio's own conversion.
    EXPECT_NEAR(heard.samples.size(), whole.size(), 2);
    EXPECT_EQ(heard.samples.mid(0, 4000), whole.mid(0, 4000));
    // A path to a file that does not exist must report no microphone rather than an empty
    // recording.
    qputenv("PELLIMOR_MICROPHONE_FILE", folder.filePath(U("none.wav")).toLocal8Bit());
    EXPECT_FALSE(platform.RecordSpeech(3000).microphone);
}

} // namespace
