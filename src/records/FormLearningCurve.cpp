/*
 * Shows a learner's answer history as three Qt Charts charts: answers per day for up to the last
 * 30 days, the known-per-day line, and the words due for review on each of the next seven days.
 * The constructor builds LearningCurve and ReviewSchedule from the same history and time and
 * passes each chart to AddChart, which wraps it in a view inside chartArea. Export asks for a path
 * and saves a picture of chartArea as PNG.
 */
#include "records/FormLearningCurve.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "model/AnswerHistory.h"
#include "model/LearningCurve.h"
#include "model/ReviewSchedule.h"
#include "model/StudyDay.h"
#include "widgets/CenterOnScreen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ShownDays = 30;
constexpr int DueDays = 7;

QDate DateOf(qint64 day) {
    // Day numbers count from 1970-01-01, so day 0 is that date and day 1 the next.
    return QDate(1970, 1, 1).addDays(day);
}

// A count axis with whole-number ticks, from 0 to at least the largest count.
QValueAxis* CountAxis(const QList<int>& counts) {
    // The largest count is at least 1, so an empty or all-zero list still gets the range 0 to 1.
    const int largest = std::max(1, counts.isEmpty() ? 1 : *std::max_element(counts.begin(), counts.end()));
    // About five ticks: for a largest count of 23, step is 27 / 5 = 5 and the range ends at 27 / 5
    // * 5 = 25.
    const int step = std::max(1, (largest + 4) / 5);
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setRange(0, ((largest + step - 1) / step) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks anchored at 0 fall on multiples of step.
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    return axis;
}

QChart* BarChart(const QString& caption, const QStringList& days, const QList<int>& counts) {
    // The set, series, chart and axes have no parent here; the series takes the set, the chart
    // takes the series and axes, and the view AddChart makes takes the chart.
    auto* set = new QBarSet(caption);
    for (const int count : counts)
        *set << count;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(caption);
    chart->legend()->hide();
    auto* x = new QBarCategoryAxis;
    x->append(days);
    // Vertical labels let up to 30 dates fit under the bars.
    x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = CountAxis(counts);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

// "M/d", with the year for a day outside this year.
QString DayLabel(const QDate& date) {
    return date.toString(date.year() == QDate::currentDate().year() ? QStringLiteral("M/d") : QStringLiteral("yyyy/M/d"));
}

QStringList DayLabels(qint64 first, qsizetype count) {
    QStringList labels;
    for (qsizetype d = 0; d < count; ++d)
        labels << DayLabel(DateOf(first + d));
    return labels;
}

QChart* KnownChart(const LearningCurve& curve) {
    auto* series = new QLineSeries;
    const QList<int>& known = curve.KnownPerDay();
    for (qsizetype d = 0; d < known.size(); ++d)
        series->append(static_cast<double>(QDateTime(DateOf(curve.FirstDay() + d), QTime(12, 0)).toMSecsSinceEpoch()), known.at(d));
    auto* chart = new QChart;
    chart->addSeries(series);
    // Not the records window's 已认识 (a learning status): every word whose recognition level is above 0.
    chart->setTitle(QStringLiteral("认读等级高于 0 的单词"));
    chart->legend()->hide();
    auto* x = new QDateTimeAxis;
    const bool thisYear = DateOf(curve.FirstDay()).year() == QDate::currentDate().year();
    x->setFormat(thisYear ? QStringLiteral("M/d") : QStringLiteral("yyyy/M/d"));
    // One tick per day, kept between 2 and 8: one day gives 2 ticks, 30 days give 8.
    x->setTickCount(std::clamp<int>(static_cast<int>(known.size()), 2, 8));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = CountAxis(known);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

} // namespace

FormLearningCurve::FormLearningCurve(const QString& learner, const AnswerHistory& history, qint64 now, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), title(new QLabel(this)), chartArea(new QWidget(this)) {
    setWindowTitle(QStringLiteral("学习曲线"));
    resize(980, 700);
    LearningCurve curve;
    curve.Build(history, now);
    ReviewSchedule schedule;
    schedule.Build(history, now);
    // Today is the study day of now, used for the labels of both bar charts.
    const qint64 today = StudyDay().Of(now);
    // days counts the entries of the answered-per-day list; 0 means the learner never answered,
    // and the title says so.
    const qsizetype days = curve.AnsweredPerDay().size();
    title->setText(days == 0 ? QStringLiteral("%1 还没有答过题。").arg(learner)
                             : QStringLiteral("%1 的学习曲线（%2 至 %3）")
                                   .arg(learner, DateOf(curve.FirstDay()).toString(Qt::ISODate),
                                        DateOf(today).toString(Qt::ISODate)));
    title->setFont(QFont(Fonts::YaHei(), 14));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto* charts = new QVBoxLayout(chartArea);
    charts->setContentsMargins(0, 0, 0, 0);
    // For 45 days, shown is 30, the bars are the last 30 entries (mid(15)), and their labels run
    // from today - 29 to today.
    const qsizetype shown = std::min<qsizetype>(days, ShownDays);
    charts->addWidget(AddChart(BarChart(QStringLiteral("每天答题数（最近 %1 天）").arg(shown),
                                        DayLabels(today - shown + 1, shown), curve.AnsweredPerDay().mid(days - shown))),
                      1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(AddChart(KnownChart(curve)));
    bottom->addWidget(AddChart(BarChart(QStringLiteral("今后七天要复习的单词"), DayLabels(today, DueDays),
                                        schedule.DuePerDay(today, DueDays))));
    charts->addLayout(bottom, 1);
    layout->addWidget(chartArea, 1);
    auto* save = new QPushButton(QStringLiteral("导出图片"), this);
    connect(save, &QPushButton::clicked, this, &FormLearningCurve::Export);
    layout->addWidget(save, 0, Qt::AlignRight);
    CenterOnScreen(*this);
}

QChartView* FormLearningCurve::AddChart(QChart* chart) {
    auto* view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    // Each view is appended to the member list of charts, not to the constructor's local layout of
    // the same name.
    charts << view;
    return view;
}

bool FormLearningCurve::ExportPicture(const QString& path) {
    // Only chartArea is grabbed, so the title and the export button are not in the picture.
    return chartArea->grab().save(path, "PNG");
}

void FormLearningCurve::Export() {
    // The learner's title text is offered as the file name.
    QString path = ModuleAPI::ThePlatform().SaveFileDialog(QStringLiteral("导出学习曲线"), title->text(),
                                                           {{QStringLiteral("PNG 图片"), QStringLiteral("*.png")}});
    if (path.isEmpty())
        return;
    // The ending is checked in lower case, so "curve.PNG" stays as it is and "curve" becomes
    // "curve.png".
    if (!path.toLower().endsWith(QLatin1String(".png")))
        path += QStringLiteral(".png");
    if (ExportPicture(path))
        ModuleAPI::MsgBox(QStringLiteral("学习曲线已经保存为：\n") + path, Platform::Buttons::Ok, Platform::Icon::Information,
                          QStringLiteral("学习曲线"));
    else
        ModuleAPI::MsgBox(QStringLiteral("无法保存文件：\n") + path, Platform::Buttons::Ok, Platform::Icon::Critical,
                          QStringLiteral("学习曲线"));
}
