#include "screens/BookUnitTitleCtl.h"

#include "core/Look.h"
#include "model/ModuleDB2.h"
#include "model/CSeries.h"
#include "model/ClassUser.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

BookUnitTitleCtl::BookUnitTitleCtl(QWidget* parent)
    : QWidget(parent),
      lblSeriesBook(MakeTextLabel(this, QString(), Fonts::MsSansSerif(), 13.5, Palette::White())),
      lblUnits(MakeTextLabel(this, QString(), Fonts::SimSun(), 10.5, Palette::White())),
      lblUser(MakeTextLabel(this, QString(), Fonts::Verdana(), 10.5, Palette::White())) {
    setCursor(Qt::PointingHandCursor);
    for (QLabel* label : {lblSeriesBook, lblUnits, lblUser}) {
        label->hide();
        label->installEventFilter(this);
    }
}

void BookUnitTitleCtl::SetCaption(const CSeries* new_Series, const ClassBook* new_Book,
                                  const ClassUnit* new_Unit) {
    for (QLabel* label : {lblSeriesBook, lblUnits, lblUser}) {
        label->clear();
        label->hide();
    }
    if (!new_Series || !new_Book || !new_Unit)
        return;
    lblSeriesBook->setText(
        (QStringLiteral("【") + new_Series->SeriesName + QStringLiteral("】") + new_Book->BookName).trimmed());
    lblUnits->setText(new_Unit->UnitName.trimmed());
    lblSeriesBook->adjustSize();
    lblUnits->adjustSize();
    lblSeriesBook->move((width() - lblSeriesBook->width()) / 2, 2);
    lblUnits->move((width() - lblUnits->width()) / 2, 30);
    lblSeriesBook->show();
    lblUnits->show();

    const ClassUser* user = ModuleDB2::CurrUser;
    lblUser->setText(QStringLiteral("User: ") + (user ? user->userName : QString()));
    lblUser->adjustSize();
    lblUser->move(qRound(width() - 1.2 * lblUser->width()), (height() - lblUser->height()) / 2);
    lblUser->show();
}

void BookUnitTitleCtl::SetCurrCaption() {
    SetCaption(ModuleDB2::CurrSeries, ModuleDB2::CurrBook, ModuleDB2::CurrUnit);
}

void BookUnitTitleCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Palette::Grey()));
}

void BookUnitTitleCtl::resizeEvent(QResizeEvent*) {
    ClipToRoundedRect(*this, qRound(width() / 60.0));
}

void BookUnitTitleCtl::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit Click();
}

bool BookUnitTitleCtl::eventFilter(QObject* watched, QEvent* event) {
    // The two upper labels click like the bar; the learner's name does not.
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblSeriesBook || watched == lblUnits)) {
        if (isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit Click();
        return true;
    }
    if (watched == lblUser && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress))
        return true;
    return QWidget::eventFilter(watched, event);
}
