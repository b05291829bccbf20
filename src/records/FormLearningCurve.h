#pragma once

#include <QDialog>

class AnswerHistory;
class QChart;
class QChartView;
class QLabel;

// 学习曲线: a learner's words answered per day up to today, words known over time and the reviews
// due in the next seven days, as charts a parent can save as a picture.
class FormLearningCurve : public QDialog {
public:
    FormLearningCurve(const QString& learner, const AnswerHistory& history, qint64 now, QWidget* parent = nullptr);

    // Renders the charts, without the window's title and button, into a PNG file; false when it cannot be written.
    bool ExportPicture(const QString& path);
    QLabel* TitleLabel() const { return title; }
    const QList<QChartView*>& Charts() const { return charts; }

private:
    void Export();
    QChartView* AddChart(QChart* chart);

    QLabel* title;
    QWidget* chartArea;
    QList<QChartView*> charts;
};
