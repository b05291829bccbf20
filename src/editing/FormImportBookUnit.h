#pragma once

#include <QDialog>

class CSeries;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The textbook import ("导入自定义教材"): a text of units and words, from a file or typed, checked
// against the dictionary and saved as a new textbook of a course.
class FormImportBookUnit : public QDialog {
    Q_OBJECT

public:
    explicit FormImportBookUnit(QWidget* parent = nullptr);

    // The course that receives the textbook; set before the window is shown.
    CSeries* tSeries = nullptr;

    void LoadFile();
    // Checks the name and the text; true when saving may follow.
    bool CheckFormat();
    void Save();

    QLabel* SeriesLabel() const { return lblSeries; }
    QLabel* HelpLabel() const { return lblHelp; }
    QLineEdit* BookName() const { return txtBookName; }
    QPlainTextEdit* WordBox() const { return txtWord; }
    QPushButton* SaveButton() const { return cmdSave; }
    QPushButton* CheckButton() const { return btnCheck; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name box's name, cleaned, with the custom marker unless the course already has it.
    QString NameFormed() const;
    // Tells why the textbook name cannot be stored, if it cannot.
    bool NameRefused();
    bool NameTaken(const QString& name) const;

    QLabel* lblSeries;
    QLabel* lblHelp;
    QLineEdit* txtBookName;
    QPlainTextEdit* txtWord;
    QPushButton* cmdLoad;
    QPushButton* btnCheck;
    QPushButton* cmdSave;
    QPushButton* cmdHelp;
};
