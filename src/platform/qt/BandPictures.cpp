/*
 * Reads the band's built-in pictures and derives window regions from them: the outline from the
 * shape bitmap, and the holes from pixels in the colour key. Regions start as lists of rectangles,
 * which ToQRegion turns into the toolkit's own kind. The holes are worked out in logical pixels,
 * even where the picture has more device pixels.
 */
#include "platform/qt/BandPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zorvel {

qreal ScreenPixelRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap ReadBuiltInPicture(const QString& resource, qreal devicePixelRatio) {
    QString name = resource;
    if (devicePixelRatio > 1.0) {
        // The reader gives a picture named "@2x" its ratio of 2, so it is drawn at its logical size.
        const auto large = QString(resource).insert(resource.lastIndexOf('.'), "@2x");
        // Without a large variant the plain picture is read, whatever the ratio.
        if (QFile::exists(large)) name = large;
    }
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    // A failed read gives a null image and so a null pixmap; no error is raised.
    return QPixmap::fromImage(reader.read());
}

Region ReadShapeRegion() {
    QFile file(band_pictures::Shape);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto bytes = file.readAll();
    try {
        return PictureToRegion(
            ReadPortableBitmap({bytes.constData(), static_cast<std::size_t>(bytes.size())}));
    } catch (const PictureError&) {
        // A damaged outline leaves the band rectangular rather than invisible.
        return {};
    }
}

namespace {

bool InColourKey(QRgb pixel) {
    return qRed(pixel) == kColourKey.red && qGreen(pixel) == kColourKey.green &&
           qBlue(pixel) == kColourKey.blue;
}

// The device pixels a logical row or column spans: at least one.
std::pair<int, int> DeviceSpan(int logical, qreal ratio, int deviceSize) {
    // At a ratio of 1.5, logical 0 spans device pixel 0 and logical 1 spans 1 and 2. Five pixels
    // at ratio 2 round to three logical ones, and the clamp ends the last span at 5, not 6.
    const int first = std::min(static_cast<int>(std::floor(logical * ratio)), deviceSize - 1);
    return {first, std::clamp(static_cast<int>(std::floor((logical + 1) * ratio)), first + 1, deviceSize)};
}

} // namespace

QRegion ColourKeyRegion(const QImage& picture) {
    const auto rgb = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = rgb.devicePixelRatio();
    const int width = qRound(rgb.width() / ratio), height = qRound(rgb.height() / ratio);
    Picture plain{width, height, false, {}};
    plain.pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = DeviceSpan(y, ratio, rgb.height());
        for (int x = 0; x < width; ++x) {
            const auto [left, right] = DeviceSpan(x, ratio, rgb.width());
            bool keyed = true;
            // One device pixel outside the key keeps the whole logical pixel drawn.
            for (int row = top; row < bottom && keyed; ++row)
                for (int column = left; column < right && keyed; ++column)
                    keyed = InColourKey(rgb.pixel(column, row));
            plain.pixels.push_back(keyed ? kColourKey : Rgb{});
        }
    }
    return ToQRegion(ColourRegion(plain, kColourKey));
}

QRegion ToQRegion(const Region& region) {
    std::vector<QRect> rects;
    rects.reserve(region.size());
    for (const auto& rect : region)
        rects.emplace_back(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QRegion result;
    // setRects neither sorts nor merges, so the rectangles must arrive ordered by row, then
    // column, without overlap.
    result.setRects(rects.data(), static_cast<int>(rects.size()));
    return result;
}

} // namespace zorvel
