#include "PictureMaker.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

using namespace ModulePubFunc;

namespace {

const QSize CardSize(400, 250);
// Room left around a drawing so that the card's rounded corners never cut into it.
const int Margin = 14;
const QString Emoji = QStringLiteral("emoji");
const QString ClipArt = QStringLiteral("clipart");
const QString Drawing = QStringLiteral("drawing");
const QString Text = QStringLiteral("text");

QString SvgPath(const ContentSource::Picture& picture, const QString& contentFolder) {
    if (picture.kind == ClipArt)
        return PictureMaker::ClipArtFolder() + QLatin1Char('/') + picture.reference;
    return contentFolder + QLatin1Char('/') + picture.reference;
}

QFont EmojiFont() {
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(170);
    return font;
}

// A code point the emoji font lacks would draw as an empty box. The joiner and the variation
// selectors have no glyph of their own: they only steer the shaping.
QString MissingCodePoint(const QString& sequence) {
    const QFontMetrics metrics(EmojiFont());
    for (const char32_t c : sequence.toUcs4()) {
        if (c != 0x200D && c != 0xFE0E && c != 0xFE0F && !metrics.inFontUcs4(c))
            return QStringLiteral("the emoji font has no U+%1").arg(QString::number(c, 16).toUpper());
    }
    return QString();
}

// Without font merging the whole sequence goes to the emoji font in one run, so that its shaping
// joins keycaps, tag flags and ZWJ people into one glyph instead of drawing their parts apart.
void DrawEmoji(QPainter& painter, const QRect& area, const QString& sequence) {
    painter.setFont(EmojiFont());
    painter.drawText(area, Qt::AlignCenter, sequence);
}

// Fits the drawing's own proportions into the card, centred.
bool DrawSvg(QPainter& painter, const QRect& area, const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty())
        size = renderer.defaultSize();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(area).center());
    renderer.render(&painter, target);
    return true;
}

// A numeral, an ordinal or a short word in the largest bold type that fits.
void DrawText(QPainter& painter, const QRect& area, const QString& text) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setBold(true);
    int size = 190;
    for (font.setPixelSize(size); size > 20; font.setPixelSize(size -= 6)) {
        const QRectF bounds = QFontMetricsF(font).boundingRect(text);
        if (bounds.width() <= area.width() && QFontMetricsF(font).height() <= area.height())
            break;
    }
    painter.setFont(font);
    painter.setPen(QColor(52, 72, 150));
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace

QColor PictureMaker::ThemeColour(const QString& theme) {
    static const QHash<QString, QColor> colours{
        {QStringLiteral("animals"), QColor(255, 236, 204)}, {QStringLiteral("fruit"), QColor(255, 240, 214)},
        {QStringLiteral("food"), QColor(255, 232, 220)},    {QStringLiteral("colours"), QColor(245, 245, 245)},
        {QStringLiteral("weather"), QColor(220, 238, 255)}, {QStringLiteral("nature"), QColor(224, 246, 224)},
        {QStringLiteral("sea"), QColor(214, 240, 255)},     {QStringLiteral("transport"), QColor(232, 236, 255)},
        {QStringLiteral("school"), QColor(255, 248, 214)},  {QStringLiteral("sports"), QColor(224, 250, 236)},
    };
    return colours.value(theme, QColor(250, 244, 255));
}

QString PictureMaker::ClipArtFolder() {
    return QStringLiteral("/usr/share/openclipart/svg");
}

QString PictureMaker::SourceFault(const ContentSource::Picture& picture, const QString& contentFolder) {
    if (picture.kind == Emoji)
        return MissingCodePoint(picture.reference);
    if (picture.kind == Text)
        return QString();
    if (picture.kind != ClipArt && picture.kind != Drawing)
        return QStringLiteral("unknown kind %1").arg(picture.kind);
    const QString path = SvgPath(picture, contentFolder);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("no file %1").arg(path);
    return QString();
}

QImage PictureMaker::Render(const ContentSource::Picture& picture, const QString& contentFolder, const QColor& face) {
    QImage image(CardSize, QImage::Format_RGB32);
    // The card clips its own rounded corners; the picture is a plain coloured face.
    image.fill(face);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QRect area = image.rect().adjusted(Margin, Margin, -Margin, -Margin);
    if (picture.kind == Emoji)
        DrawEmoji(painter, image.rect(), picture.reference);
    else if (picture.kind == Text)
        DrawText(painter, area, picture.reference);
    else if (!SourceFault(picture, contentFolder).isEmpty() || !DrawSvg(painter, area, SvgPath(picture, contentFolder)))
        return QImage();
    return image;
}

bool PictureMaker::WritePicture(const QImage& image, const QString& target) const {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "JPEG", 90))
        return false;
    ModuleCrpt::Scramble(jpeg);
    return ModuleCrpt::WriteFileBytes(target, jpeg);
}

int PictureMaker::MakePictures(const ContentSource& content) const {
    int failures = 0;
    for (const auto& picture : content.Pictures()) {
        const QString target = folder + QStringLiteral("/pics/") + WordKey(picture.word) + QStringLiteral(".enp");
        const QImage image = Render(picture, contentFolder, ThemeColour(content.Theme(picture.word)));
        if (!WritePicture(image, target)) {
            ++failures;
            qWarning("no picture for %s", qPrintable(picture.word));
        }
    }
    RemoveDropped(content);
    return failures;
}

// A word whose picture left the table loses the one an earlier build drew; pictures a parent
// chose live elsewhere (usrpic/).
void PictureMaker::RemoveDropped(const ContentSource& content) const {
    QSet<QString> drawn;
    for (const auto& picture : content.Pictures())
        drawn.insert(WordKey(picture.word));
    for (const auto& entry : content.Vocabulary()) {
        const QString key = WordKey(entry.written);
        if (!drawn.contains(key))
            QFile::remove(folder + QStringLiteral("/pics/") + key + QStringLiteral(".enp"));
    }
}
