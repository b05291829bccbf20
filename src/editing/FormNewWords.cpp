/*
 * Collects a meaning for each unknown word and adds the words that get one to the user dictionary.
 * WordsOfReport turns a check report into word and meaning pairs, and the constructor shows one
 * editable row per pair. AddWords reads the rows back by index and adds each word with its
 * transcription. It writes a voice file for words that have none yet, lists the refused ones and
 * closes as accepted.
 */
#include "editing/FormNewWords.h"

#include "core/DataPaths.h"
#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "media/SpeechMaker.h"
#include "model/ClassDBdictionary.h"
#include "model/ModuleDB2.h"
#include "widgets/CenterOnScreen.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ModulePubFunc;

FormNewWords::FormNewWords(const std::vector<NewWord>& newWords, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), words(newWords),
      btnOK(new QPushButton(QStringLiteral("确定"))) {
    setWindowTitle(QStringLiteral("加入用户词典"));
    setModal(true);
    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    // fields is filled in the same order as words, which AddWords relies on to pair them by index.
    for (const NewWord& word : words) {
        auto* field = new QLineEdit(word.meaning);
        field->setPlaceholderText(QStringLiteral("中文解释"));
        form->addRow(new QLabel(word.written), field);
        fields.push_back(field);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请为每个新单词填写中文解释，填好的单词会加入用户词典：")));
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    // The style sheets of the windows below keep a window's font from its children: each is given it.
    QFont font(Fonts::YouYuan());
    font.setPointSizeF(12);
    for (QWidget* child : findChildren<QWidget*>())
        child->setFont(font);
    resize(480, 360);
    connect(btnOK, &QPushButton::clicked, this, &FormNewWords::AddWords);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    CenterOnScreen(*this);
}

std::vector<FormNewWords::NewWord> FormNewWords::WordsOfReport(const QString& report) {
    // Only lines starting with exactly four digits and a colon count. Example: "0012:bike # n.自行车"
    // gives bike with n.自行车, and "0003:apple" gives apple with no meaning; a line with two # signs
    // also gets no meaning.
    static const QRegularExpression numbered(QStringLiteral("^\\d{4}:(.*)$"));
    std::vector<NewWord> found;
    for (const QString& line : SplitLines(report)) {
        const QRegularExpressionMatch match = numbered.match(line);
        if (!match.hasMatch())
            continue;
        const QStringList parts = match.captured(1).split(QLatin1Char('#'));
        found.push_back({TrimSpaces(parts.at(0)), parts.size() == 2 ? CleanText(parts.at(1)) : QString()});
    }
    return found;
}

void FormNewWords::AddWords() {
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    QStringList skipped;
    // With no dictionary loaded, nothing is added or skipped, yet the window still closes as
    // accepted.
    for (size_t i = 0; dictionary && i < words.size(); ++i) {
        const QString meaning = CleanText(fields[i]->text());
        const QString written = words[i].written;
        if (meaning.isEmpty() || !dictionary->AddUserWord(written, meaning, SpeechMaker::Transcription(written))) {
            skipped << written;
            continue;
        }
        added << written;
        // A word that already has a recording keeps it.
        const QString voice = DataPaths::VoicePath(WordKey(written));
        // The synthesized wave is scrambled before it is written; an empty wave writes no file.
        QByteArray wave = FileExists(voice) ? QByteArray() : SpeechMaker::Wave(written);
        if (!wave.isEmpty()) {
            ModuleCrpt::Scramble(wave);
            ModuleCrpt::WriteFileBytes(voice, wave);
        }
    }
    if (!skipped.isEmpty())
        ModuleAPI::MsgBox(QStringLiteral("下面的单词没有加入用户词典（没有中文解释，或者不是英文单词）：\n") +
                              skipped.join(QStringLiteral("、")),
                          Platform::Buttons::Ok, Platform::Icon::Warning, QStringLiteral("加入用户词典"));
    // Accepted even when some words were skipped, so the caller's window closes either way.
    accept();
}
