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

namespace {

// Space kept between the learner's name, the captions and the bar's right edge.
const int Gap = 8;

int CentredLeft(int outer, int inner) {
    return (outer - inner) / 2;
}

void ShowCentred(QLabel* label, const QString& text, int room, int top) {
    SetElidedText(label, text, room);
    label->adjustSize();
    label->move(CentredLeft(label->parentWidget()->width(), label->width()), top);
    label->show();
}

} // namespace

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
        label->setToolTip(QString());
        label->hide();
    }
    if (!new_Series || !new_Book || !new_Unit)
        return;
    const QString seriesBook =
        (QStringLiteral("【") + new_Series->SeriesName + QStringLiteral("】") + new_Book->BookName).trimmed();
    const QString units = new_Unit->UnitName.trimmed();
    const ClassUser* user = ModuleDB2::CurrUser;

    // The learner's name takes the room right of the whole captions, yet at least a quarter of the
    // bar, so that "User: " and the start of the name stay readable beside long captions.
    const int captionsWidth = qMax(TextWidth(lblSeriesBook, seriesBook), TextWidth(lblUnits, units));
    const int captionsRight = CentredLeft(width(), captionsWidth) + captionsWidth;
    SetElidedText(lblUser, QStringLiteral("User: ") + (user ? user->userName : QString()),
                  qMax(width() / 4, width() - captionsRight - 2 * Gap));
    lblUser->adjustSize();
    // Nearer the edge than usual rather than over the captions or cut.
    const int userLeft = qMax(qRound(width() - 1.2 * lblUser->width()),
                              qMin(captionsRight + Gap, width() - Gap - lblUser->width()));
    lblUser->move(userLeft, (height() - lblUser->height()) / 2);
    lblUser->show();

    // Centred captions reach as far left of the middle as right of it.
    const int captionRoom = 2 * (userLeft - Gap - width() / 2);
    ShowCentred(lblSeriesBook, seriesBook, captionRoom, 2);
    ShowCentred(lblUnits, units, captionRoom, 30);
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
