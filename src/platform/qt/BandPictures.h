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

// Reads one of the built-in PNG pictures. The format is named, so that reading does not load
// every image plugin to guess it.
QPixmap ReadBuiltInPicture(const QString& resource);

// The outline of the band, read from the shape picture; empty when it cannot be read.
Region ReadShapeRegion();

// The pixels of a picture drawn in the colour key.
QRegion ColourKeyRegion(const QImage& picture);

QRegion ToQRegion(const Region& region);

} // namespace zorvel
