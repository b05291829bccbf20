/*
 * Shows one word as a card: its picture stretched to the card, or the shared default picture, with
 * the Chinese meaning in a label on top. SetPicWord loads the picture into srcImage, and drawimage
 * stretches it into srcPIC, optionally flips from baseImage to it, and leaves the result in face,
 * which paintEvent draws. baseImage then takes the new picture, so the next flip starts from it.
 * resizeEvent redraws at the new size and picks the base font size; mouse events on the label are
 * forwarded as the card's own.
 */
#include "media/NewWordPicCtl.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassUser.h"
#include "widgets/Artwork.h"
#include "widgets/RoundedClip.h"

#include <QImage>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Fills both the paint background and every flip frame, so the strips beside a narrowed picture
// show white.
const QColor CardBackground(Qt::white);
constexpr double PictureFontSize = 18;
constexpr double SmallestFontSize = 6;

// The shift argument of the card's mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftCode(Qt::KeyboardModifiers modifiers) {
    // Bits combine: Ctrl with Alt gives 2 | 4 = 6.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

QPixmap Stretched(const QPixmap& picture, const QSize& size) {
    // The card's shape wins over the picture's, so a 400x250 picture fills a 200x200 card
    // distorted; a null picture stays null.
    return picture.isNull() ? QPixmap() : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Rendered once: every card, small ones included, starts with it.
const QPixmap& DefaultPicture() {
    static const QPixmap picture = Artwork::Render(QStringLiteral("default_picture"), QSize(400, 250));
    return picture;
}

// The default picture at a card's size, scaled once per size: a wall or a deal makes many cards
// of one size, and most of them never show it.
QPixmap DefaultPictureAt(const QSize& size) {
    // Keyed by width and height and never emptied: one entry per distinct card size ever laid out.
    static QHash<QPair<int, int>, QPixmap> scaled;
    QPixmap& picture = scaled[qMakePair(size.width(), size.height())];
    if (picture.isNull())
        picture = Stretched(DefaultPicture(), size);
    return picture;
}

} // namespace

NewWordPicCtl::NewWordPicCtl(QWidget* parent)
    : QWidget(parent), imgBackup(DefaultPicture()),
      lblChinese(new QLabel(this)) {
    // Without tracking, moves with no button held would not arrive, and the corner hover reveal
    // could never fire.
    setMouseTracking(true);
    QFont font(Fonts::SimHei());
    font.setPointSizeF(21.75);
    lblChinese->setFont(font);
    lblChinese->setAlignment(Qt::AlignCenter);
    // One colour in every state keeps the meaning readable on a disabled card (automatic
    // browsing); a palette, not a style sheet, since a wall or a deal makes a hundred cards.
    QPalette text = lblChinese->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        text.setColor(group, QPalette::WindowText, QColor(Palette::Black()));
    lblChinese->setPalette(text);
    lblChinese->setMouseTracking(true);
    // The label covers part of the card; the filter passes its mouse events on to the card.
    lblChinese->installEventFilter(this);
    lblChinese->hide();
    timHideCH.setSingleShot(true);
    connect(&timHideCH, &QTimer::timeout, this, [this] {
        timHideCH.stop();
        if (lblChinese->isVisible())
            lblChinese->hide();
    });
}

QPixmap NewWordPicCtl::LoadWordPicture(const CWord& word) {
    // The user picture is tried first. If that file exists but cannot be read, the result is null
    // and the built-in picture is not tried.
    for (const QString& path : {word.UserPicPath(), word.SysPicPath()}) {
        if (!ModulePubFunc::FileExists(path))
            continue;
        QByteArray bytes;
        if (!ModuleCrpt::ReadFileBytes(path, bytes))
            return QPixmap();
        // The read bytes go through ModuleCrpt::Scramble before any decoding.
        ModuleCrpt::Scramble(bytes);
        // BMP or JPEG, told apart by content.
        return QPixmap::fromImage(QImage::fromData(bytes));
    }
    return QPixmap();
}

bool NewWordPicCtl::SetPicWord(CWord* new_word, bool bEffect, bool bChinese) {
    if (!new_word)
        return false;
    myWord = new_word;
    const QPixmap picture = LoadWordPicture(*new_word);
    lblChinese->setText(new_word->Chinese);
    // An undecodable file counts as no picture, the same as a missing one.
    bHasPic = !picture.isNull();
    srcImage = bHasPic ? picture : imgBackup;
    lblChinese->hide();
    ShowChinese(bChinese);
    // drawimage runs before baseImage changes: the flip narrows the previous word's picture, then
    // widens the new one.
    drawimage(bEffect);
    baseImage = srcImage;
    return true;
}

void NewWordPicCtl::FitLabel(double points) {
    QFont font = lblChinese->font();
    font.setPointSizeF(points);
    lblChinese->setFont(font);
    lblChinese->adjustSize();
    // Steps down 2 points until the label fits in 80% of the card width, stopping at 6 points. On
    // a 200-pixel card the limit is 160 pixels; starting at 18, the sizes tried are 16, 14, 12,
    // 10, 8 and 6.
    while (lblChinese->width() > 0.8 * width() && points > SmallestFontSize) {
        points -= 2;
        font.setPointSizeF(points);
        lblChinese->setFont(font);
        lblChinese->adjustSize();
    }
}

void NewWordPicCtl::ShowChinese(bool bChinese) {
    if (!myWord)
        return;
    lblChinese->hide();
    QString text = myWord->Chinese;
    // Without a picture the meaning is the card's whole face, so each ';'-separated meaning gets
    // its own line.
    if (!bHasPic)
        text.replace(QLatin1Char(';'), QLatin1Char('\n'));
    lblChinese->setText(text);
    FitLabel(bHasPic ? PictureFontSize : baseFontSize);
    const int x = (width() - lblChinese->width()) / 2;
    if (bHasPic) {
        // Placed near the bottom: a 30-pixel label on a 250-pixel card sits at y = 250 - 36 = 214.
        lblChinese->move(x, qRound(height() - 1.2 * lblChinese->height()));
        lblChinese->setVisible(bChinese);
    } else {
        lblChinese->move(x, (height() - lblChinese->height()) / 2);
        // With no picture, bChinese is ignored and the meaning always shows.
        lblChinese->show();
    }
}

void NewWordPicCtl::LoadEnglish(CWord* new_word) {
    if (!new_word)
        return;
    myWord = new_word;
    lblChinese->setText(new_word->UserEn);
    lblChinese->setEnabled(true);
    // Ten points above the base size, so the English word reads larger than a picture-less
    // meaning.
    FitLabel(baseFontSize + 10);
    lblChinese->move((width() - lblChinese->width()) / 2, (height() - lblChinese->height()) / 2);
    lblChinese->show();
}

void NewWordPicCtl::drawimage(bool bEffect) {
    if (srcImage.isNull())
        return;
    // srcImage is stretched to the current size on every draw, so a resize gets a fresh srcPIC.
    srcPIC = Stretched(srcImage, size());
    if (bEffect)
        RunFlipEffect();
    face = srcPIC;
    update();
}

void NewWordPicCtl::SetImage(const QPixmap& new_pic, qint16 grayLevel) {
    srcImage = new_pic;
    drawimage(grayLevel != 0);
    baseImage = new_pic;
}

void NewWordPicCtl::ReadMe(qint16 nReadtime) {
    if (myWord)
        myWord->ReadMe(nReadtime, false);
}

void NewWordPicCtl::DrawFrame(const QPixmap& picture, const QRect& target) {
    QPixmap frame(size());
    frame.fill(CardBackground);
    if (!picture.isNull() && target.width() > 0) {
        QPainter painter(&frame);
        painter.drawPixmap(target, picture);
    }
    face = frame;
    repaint();
}

// The old picture narrows to the centre line, then the new one widens from it. Pending events
// run between frames, so another SetPicWord may restart the shared step counter meanwhile.
void NewWordPicCtl::RunFlipEffect() {
    const int w = width();
    const int h = height();
    // With a 400-pixel card, cx = 10. Steps 1 to 19 narrow the old picture by 10 pixels on each
    // side per step; step 20 draws nothing; steps 21 to 40 widen the new picture from the centre
    // by 10 per side, reaching the full width at step 40. That makes about 40 × 30 ms.
    const auto cx = static_cast<int>(std::nearbyint(w / static_cast<double>(EffectSteps)));
    Platform& platform = ModuleAPI::ThePlatform();
    effectStep = 1;
    while (effectStep <= EffectSteps) {
        if (effectStep < EffectSteps / 2) {
            const int shrink = effectStep * cx;
            if (2 * shrink < w)
                DrawFrame(baseImage, QRect(shrink, 0, w - 2 * shrink, h));
        } else if (effectStep > EffectSteps / 2) {
            const int grow = (effectStep - EffectSteps / 2) * cx;
            // At step 40, grow = 20 × cx, which covers the width, give or take the rounding of cx.
            DrawFrame(srcPIC, QRect(w / 2 - grow, 0, 2 * grow, h));
        }
        ++effectStep;
        platform.Wait(0);
        platform.Sleep(EffectFrameMs);
    }
}

void NewWordPicCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CardBackground);
    if (!face.isNull())
        painter.drawPixmap(rect(), face);
}

void NewWordPicCtl::resizeEvent(QResizeEvent*) {
    if (bUnloading)
        return;
    srcPIC = QPixmap(size());
    // A 400-pixel card gets 42 points, 350 gets 24, and 300 or less gets 18.
    baseFontSize = width() > 390 ? 42 : width() > 300 ? 24 : 18;
    // The first layout of a new card is no resize: it draws without the flip effect.
    const bool resized = laidOutSize.isValid() && laidOutSize != size();
    laidOutSize = size();
    if (!srcImage.isNull())
        drawimage(resized);
    else
        face = imgBackup.cacheKey() == DefaultPicture().cacheKey() ? DefaultPictureAt(size()) : Stretched(imgBackup, size());
    // The corner radius is a twentieth of the width: 20 pixels on a 400-pixel card.
    ClipToRoundedRect(*this, qRound(width() / 20.0));
}

void NewWordPicCtl::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseDown(static_cast<int>(event->button()), ShiftCode(event->modifiers()), p.x(), p.y());
}

void NewWordPicCtl::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the card and released outside gives no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void NewWordPicCtl::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseMove(static_cast<int>(event->buttons()), ShiftCode(event->modifiers()), p.x(), p.y());
    HoverReveal(p.toPoint());
}

void NewWordPicCtl::HoverReveal(const QPoint& at) {
    const ClassUser* user = ModuleDB2::CurrUser;
    // Only the bottom-left eighth counts: on a 400x250 card, x < 50 and y > 218.75. It also needs
    // a picture, a hidden label and a current user whose bChinese is off.
    if (at.x() < width() / 8.0 && at.y() > 7.0 * height() / 8.0 && bHasPic && !lblChinese->isVisible() &&
        user && !user->bChinese) {
        lblChinese->show();
        // The label must be hidden for this branch to run, so the timer is not restarted while the
        // meaning shows.
        timHideCH.start(HideChineseMs);
    }
}

bool NewWordPicCtl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lblChinese)
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF p = lblChinese->mapToParent(mouse->position());
    // Positions are mapped into card coordinates, so press and release tests such as
    // rect().contains work as if the card were hit.
    QMouseEvent mapped(type, p, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
    if (type == QEvent::MouseButtonPress)
        mousePressEvent(&mapped);
    else if (type == QEvent::MouseButtonRelease)
        mouseReleaseEvent(&mapped);
    else
        mouseMoveEvent(&mapped);
    // Consumed: the label itself never handles these mouse events.
    return true;
}
