#pragma once

#include <QDialog>

#include <array>

class BookUnitTitleCtl;
class CSeries;
class ClassUnit;
class QPushButton;
class QRadioButton;
class ucListView;

// The study records ("单元学习记录"): the learner's studied words of the current course by learning
// status, sortable, exported to a text file, and practised when often wrong.
class FormRecord : public QDialog {
    Q_OBJECT

public:
    static constexpr int MinimumPractice = 4;

    explicit FormRecord(QWidget* parent = nullptr);

    // 1 when the learner chose to practise.
    qint16 iRet = 0;

    void ShowCategory(int category);
    void Export();
    void ShowLearningCurve();
    void StartPractice();

    ucListView* List() const { return ucListView1; }
    BookUnitTitleCtl* TitleBar() const { return BookUnitTitleCtl1; }
    QPushButton* ExportButton() const { return btnPrint; }
    QPushButton* StartButton() const { return btnStart; }
    QPushButton* CurveButton() const { return btnCurve; }
    QRadioButton* Category(int i) const { return opSel.at(static_cast<size_t>(i)); }

private:
    // The learning-record course, made from the current course unless it is the current one.
    void PrepareRecordCourse();
    ClassUnit* CategoryUnit(int category) const;
    // Writes the text to the chosen file and says where it went.
    void WriteExport(const QString& chosen, const QString& text);

    BookUnitTitleCtl* BookUnitTitleCtl1;
    ucListView* ucListView1;
    QPushButton* btnPrint;
    QPushButton* btnHelp;
    QPushButton* btnStart;
    QPushButton* btnCurve;
    std::array<QRadioButton*, 4> opSel{};
    CSeries* records = nullptr;
};
