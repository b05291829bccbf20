#include "PictureMaker.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>

using namespace ModulePubFunc;

namespace {

const QSize CardSize(400, 250);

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

bool PictureMaker::RenderPicture(const ContentSource::Entry& entry, const QString& target) const {
    QImage image(CardSize, QImage::Format_RGB32);
    // The card clips its own rounded corners; the picture is a plain coloured face.
    image.fill(ThemeColour(entry.theme));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(170);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, entry.emoji);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90))
        return false;
    ModuleCrpt::Scramble(jpeg);
    return ModuleCrpt::WriteFileBytes(target, jpeg);
}

int PictureMaker::MakePictures(const QVector<ContentSource::Entry>& vocabulary) {
    int failures = 0;
    for (const auto& e : vocabulary) {
        if (e.emoji.isEmpty())
            continue;
        const QString target = folder + QStringLiteral("/pics/") + WordKey(e.written) + QStringLiteral(".enp");
        if (FileExists(target))
            continue;
        if (!RenderPicture(e, target)) {
            ++failures;
            qWarning("no picture for %s", qPrintable(e.written));
        }
    }
    return failures;
}
