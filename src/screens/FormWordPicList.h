#pragma once

#include "screens/ScreenHost.h"
#include "screens/WordGroups.h"

#include <QDialog>

#include <array>
#include <vector>

class CWord;
class Navigator;
class NewWordPicCtl;
class QCheckBox;
class QLabel;
class QRadioButton;
class cTransPictureBox;

// The word card list ("单词列表"): the current unit as a wall of picture cards, a group at a time,
// with the English word under each card; pictures, words and meanings can be hidden to test
// oneself, and a click reads a word.
class FormWordPicList : public QDialog, public ScreenHost {
    Q_OBJECT

public:
    explicit FormWordPicList(Navigator& navigator, QWidget* parent = nullptr);
    ~FormWordPicList() override;

    // Splits the current unit into groups of WordsPerGroup and shows the first.
    void InitWordPicList();
    void LoadPics(qint32 group);

    Screen Identity() const override { return Screen::CardList; }
    QWidget* HostWindow() override { return this; }
    // The unit label, after a unit was chosen.
    void RefreshTitleBar() override;
    // The learner's last unit again, from its first group.
    void RestoreLastUnit() override;

    qint32 GroupCount() const { return groups.GroupCount(); }
    qint32 CurrentGroup() const { return currGroup; }
    int CardCount() const { return static_cast<int>(cards.size()); }
    NewWordPicCtl* Card(int k) const { return cards.at(k); }
    QLabel* WordLabel(int k) const { return labels.at(k); }
    QLabel* UnitLabel() const { return lblUnit; }
    QLabel* Counter() const { return lblSectionNum; }
    QCheckBox* ShowBox(int i) const { return showBoxes.at(i); }
    QRadioButton* SizeOption(int i) const { return sizeOptions.at(i); }
    cTransPictureBox* PrevButton() const { return cmdPrevGroup; }
    cTransPictureBox* NextButton() const { return cmdNextGroup; }
    QWidget* CardArea() const { return picBase; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopBar();
    void SetUnitCaption(const QString& separator);
    void UnloadOldPics();
    void AddCard(int k, CWord* word, const WordGroups::Layout& layout);
    void StepGroup(int step);
    void ChooseUnit();
    void PlacePanels();

    Navigator& navigator;
    QWidget* picBottom;
    QWidget* picBase;
    cTransPictureBox* btnExit;
    cTransPictureBox* btnNewWord;
    cTransPictureBox* cmdPrevGroup;
    cTransPictureBox* cmdNextGroup;
    QLabel* lblUnit;
    QLabel* lblSectionNum;
    std::array<QCheckBox*, 3> showBoxes{};
    std::array<QRadioButton*, 4> sizeOptions{};
    std::vector<NewWordPicCtl*> cards;
    std::vector<QLabel*> labels;
    WordGroups groups{0, 6};
    qint32 currGroup = 0;
    bool opened = false;
};
