#pragma once

#include <QDialog>

class QPushButton;

// Tells the user how to install the phonetic font when transcriptions cannot be shown.
class FormFontInstall : public QDialog {
    Q_OBJECT

public:
    explicit FormFontInstall(QWidget* parent = nullptr);

    QPushButton* FileButton() const { return btnFile; }
    QPushButton* HelpButton() const { return btnHelp; }
    QPushButton* ExitButton() const { return btnExit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* btnFile;
    QPushButton* btnHelp;
    QPushButton* btnExit;
};
