#pragma once

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;

// New words for the user dictionary ("加入用户词典"): each unknown word with a field for its
// meaning. OK adds the words with a meaning, each with a transcription and, when it has none yet,
// a recording.
class FormNewWords : public QDialog {
    Q_OBJECT

public:
    struct NewWord {
        QString written;
        QString meaning;
    };

    explicit FormNewWords(const std::vector<NewWord>& words, QWidget* parent = nullptr);

    // The unknown words of a report: its numbered lines "0004:word" or "0004:word # meaning".
    static std::vector<NewWord> WordsOfReport(const QString& report);

    QLineEdit* MeaningField(int i) const { return fields.at(static_cast<size_t>(i)); }
    QPushButton* OkButton() const { return btnOK; }
    // The words OK added.
    const QStringList& Added() const { return added; }

private:
    void AddWords();

    std::vector<NewWord> words;
    std::vector<QLineEdit*> fields;
    QPushButton* btnOK;
    QStringList added;
};
