#pragma once

#include <QDialog>

class AnswerHistory;
class QChart;
class QChartView;
class QLabel;

// 学习曲线: a learner's words answered per day, words known over time and the reviews due in the
// next seven days, as charts a parent can save as a picture.
class FormLearningCurve : public QDialog {
public:
    FormLearningCurve(const QString& learner, const AnswerHistory& history, qint64 today, QWidget* parent = nullptr);

    // Renders the window's charts into a PNG file; false when it cannot be written.
    bool ExportPicture(const QString& path);
    QLabel* TitleLabel() const { return title; }
    const QList<QChartView*>& Charts() const { return charts; }

private:
    void Export();
    QChartView* AddChart(QChart* chart);

    QLabel* title;
    QList<QChartView*> charts;
};
