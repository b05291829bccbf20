#pragma once

#include "ContentSource.h"

#include <QColor>
#include <QImage>
#include <QString>

// Makes the pictures of the table in pictures.tsv into an installation folder, scrambled like
// every data file: a whole emoji sequence, a clip art SVG of openclipart-svg, an SVG drawing of
// our own under content/, or a short text such as a numeral, on a face of the word's theme colour.
class PictureMaker {
public:
    PictureMaker(const QString& installFolder, const QString& contentFolder)
        : folder(installFolder), contentFolder(contentFolder) {}

    // Renders every picture of the table afresh, so that a changed line shows after a rebuild;
    // returns the number of failures.
    int MakePictures(const ContentSource& content) const;

    // Why a table line cannot be drawn (an unknown kind, a missing file); empty when it can.
    static QString SourceFault(const ContentSource::Picture& picture, const QString& contentFolder);
    // The card face with the picture; a null image when the source cannot be drawn.
    static QImage Render(const ContentSource::Picture& picture, const QString& contentFolder, const QColor& face);
    static QColor ThemeColour(const QString& theme);
    // Where openclipart-svg puts its clip art; a clip art reference is relative to it.
    static QString ClipArtFolder();

private:
    bool WritePicture(const QImage& image, const QString& target) const;
    void RemoveDropped(const ContentSource& content) const;
    QString folder, contentFolder;
};
