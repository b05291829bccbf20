/*
 * Declares the title bar that lays out the series and book caption, the unit caption and the
 * learner's name. SetCurrCaption fills it from ModuleDB2's current course. A left click on the bar
 * or on either caption emits Click, while the learner's name swallows clicks.
 */
#pragma once

#include <QWidget>

class CSeries;
class ClassBook;
class ClassUnit;
class QLabel;

// The title bar: the current course and textbook, the unit, and the signed-in learner.
class BookUnitTitleCtl : public QWidget {
    Q_OBJECT

public:
    explicit BookUnitTitleCtl(QWidget* parent = nullptr);

    void SetCaption(const CSeries* new_Series, const ClassBook* new_Book, const ClassUnit* new_Unit);
    void SetCurrCaption();

    QLabel* SeriesBookLabel() const { return lblSeriesBook; }
    QLabel* UnitsLabel() const { return lblUnits; }
    QLabel* UserLabel() const { return lblUser; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblSeriesBook;
    QLabel* lblUnits;
    QLabel* lblUser;
};
