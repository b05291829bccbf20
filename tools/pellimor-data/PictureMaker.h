#pragma once

#include "ContentSource.h"

#include <QColor>
#include <QString>

// Makes the pictures (emoji rendered on a plain card) of the vocabulary into an installation
// folder, scrambled like every data file.
class PictureMaker {
public:
    explicit PictureMaker(const QString& installFolder) : folder(installFolder) {}

    // Renders every word with an emoji that has no picture yet; returns the number of failures.
    int MakePictures(const QVector<ContentSource::Entry>& vocabulary);

    static QColor ThemeColour(const QString& theme);

private:
    bool RenderPicture(const ContentSource::Entry& entry, const QString& target) const;
    QString folder;
};
