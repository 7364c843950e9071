#pragma once

#include "platform/SkinRegion.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

namespace zorvel {

// The band's artwork, built into the program as resources.
namespace band_pictures {
inline const QString Background = QStringLiteral(":/band/background.png");
inline const QString Left = QStringLiteral(":/band/left.png");
inline const QString Right = QStringLiteral(":/band/right.png");
inline const QString Logo = QStringLiteral(":/band/logo.png");
inline const QString Bottom = QStringLiteral(":/band/bottom.png");
inline const QString Shape = QStringLiteral(":/band/shape.pbm");
} // namespace band_pictures

// Pixels of exactly this colour in the band's pictures are not drawn: the window has holes there.
constexpr Rgb kColourKey{255, 16, 8};

// The largest ratio of device pixels to logical ones among the screens.
qreal ScreenPixelRatio();

// Reads one of the built-in PNG pictures: its drawing at twice the size, under the "@2x" name,
// when a logical pixel spans more than one device pixel, so that it stays sharp there. The
// format is named, so that reading does not load every image plugin to guess it.
QPixmap ReadBuiltInPicture(const QString& resource, qreal devicePixelRatio = ScreenPixelRatio());

// The outline of the band, read from the shape picture; empty when it cannot be read.
Region ReadShapeRegion();

// The logical pixels of a picture drawn wholly in the colour key. A window's mask is set in
// logical pixels, so on a scaled screen a pixel is a hole only when all the device pixels it
// spans are in the key: a partly keyed one stays, leaving no seam along the edge of a hole.
QRegion ColourKeyRegion(const QImage& picture);

QRegion ToQRegion(const Region& region);

} // namespace zorvel
