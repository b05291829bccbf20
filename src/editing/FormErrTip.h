#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The message window ("提示信息") for long reports, such as the words a list could not use.
class FormErrTip : public QDialog {
    Q_OBJECT

public:
    explicit FormErrTip(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    // Offers to add the report's unknown words to the user dictionary.
    void OfferNewWords(const QString& report);
    QPushButton* NewWordsButton() const { return btnNewWords; }

private:
    QPlainTextEdit* txtInfo;
    QPushButton* btnOK;
    QPushButton* btnNewWords;
    QString unknownReport;
};
