#pragma once

#include "screens/ScreenHost.h"

#include <QDialog>
#include <QTimer>

#include <array>

class BookUnitTitleCtl;
class Navigator;
class PellimorCtl;
class QCheckBox;
class QPushButton;
class QRadioButton;
class UC_MainTool;

// The word study screen ("单词初识"): the study word panel between the title bar, a settings bar
// with the learner's display options, and the toolbar. The records, the card list, the games and
// the word bank editor open through the navigator.
class FormPellimor : public QDialog, public ScreenHost {
    Q_OBJECT

public:
    static constexpr int AutoReadIntervalMs = 2000;
    static constexpr int ReloadDelayMs = 10;

    explicit FormPellimor(Navigator& navigator, QWidget* parent = nullptr);

    void LoadDispFeature();
    void UpdateDispMODE();
    // Places the strips and shows the current word (again).
    void LayOut();

    PellimorCtl* Panel() const { return panel; }
    UC_MainTool* Toolbar() const { return toolbar; }
    BookUnitTitleCtl* TitleBar() const { return titleBar; }
    QWidget* SettingsBar() const { return settingsBar; }
    // "英文", "音标", "图片", "中文" are 1..4.
    QCheckBox* DisplayBox(int i) const { return chkDispSetting.at(i); }
    QCheckBox* AutoReadBox() const { return chkPellimor; }
    QRadioButton* ReadCount(int i) const { return OpReadNum.at(i); }
    QCheckBox* RandomBox() const { return chkRand; }
    bool IsBrowsing() const { return TimerAutoRead.isActive(); }
    // 跟读练习: while it runs the button stops it.
    QPushButton* PracticeButton() const { return btnPractice; }
    bool IsPractising() const { return practising; }

    Screen Identity() const override { return Screen::Study; }
    QWidget* HostWindow() override { return this; }
    void RefreshTitleBar() override;
    void ShowFirstWord() override;
    // When the last unit cannot be restored, the word bank editor is offered once more.
    void RestoreLastUnit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSettingsBar();
    void OnToolClick(qint16 index);
    void OnDisplayBox(int i);
    void StopAutoBrowse();
    void GoNextWord();
    void GoPrevWord();
    void CloseIfNotReading();
    // The title bar click: the course chooser, then the learner's last unit again.
    void ChooseCourse();
    void ShowCurrentWord(qint16 index);
    void PlaceStrips();
    void OnPracticeButton();
    void PractiseReadAlong();

    Navigator& navigator;
    BookUnitTitleCtl* titleBar;
    PellimorCtl* panel;
    QWidget* settingsBar;
    UC_MainTool* toolbar;
    std::array<QCheckBox*, 5> chkDispSetting{};
    QCheckBox* chkPellimor = nullptr;
    std::array<QRadioButton*, 3> OpReadNum{};
    QCheckBox* chkRand = nullptr;
    QPushButton* btnPractice;
    bool practising = false;
    QTimer TimerAutoRead;
    QTimer Timer1;
    bool bLoading = false;
};
