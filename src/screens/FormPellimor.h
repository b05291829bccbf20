#pragma once

#include <QDialog>
#include <QTimer>

#include <array>

class BookUnitTitleCtl;
class PellimorCtl;
class QCheckBox;
class QRadioButton;
class UC_MainTool;

// The word study screen ("单词初识"): the study word panel between the title bar, a settings bar
// with the learner's display options, and the toolbar.
class FormPellimor : public QDialog {
    Q_OBJECT

public:
    static constexpr int AutoReadIntervalMs = 2000;
    static constexpr int ReloadDelayMs = 10;

    explicit FormPellimor(QWidget* parent = nullptr);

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

signals:
    // A toolbar action that opens a screen of its own (records 1, card list 2, games 7, word bank
    // editor 8): the screen opens it modally from a connected slot; the steps after it follow.
    void ScreenRequested(int button);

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
    void RestoreLastUnit();
    // The title bar click: the course chooser, then the learner's last unit again.
    void ChooseCourse();
    void ShowCurrentWord(qint16 index);
    void PlaceStrips();

    BookUnitTitleCtl* titleBar;
    PellimorCtl* panel;
    QWidget* settingsBar;
    UC_MainTool* toolbar;
    std::array<QCheckBox*, 5> chkDispSetting{};
    QCheckBox* chkPellimor = nullptr;
    std::array<QRadioButton*, 3> OpReadNum{};
    QCheckBox* chkRand = nullptr;
    QTimer TimerAutoRead;
    QTimer Timer1;
    bool bLoading = false;
};
