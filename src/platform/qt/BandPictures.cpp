#include "platform/qt/BandPictures.h"

#include <QFile>
#include <QImageReader>
#include <vector>

namespace zorvel {

QPixmap ReadBuiltInPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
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

QRegion ColourKeyRegion(const QImage& picture) {
    const auto rgb = picture.convertToFormat(QImage::Format_RGB32);
    Picture plain{rgb.width(), rgb.height(), false, {}};
    plain.pixels.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            plain.pixels.push_back({static_cast<std::uint8_t>(qRed(pixel)),
                                    static_cast<std::uint8_t>(qGreen(pixel)),
                                    static_cast<std::uint8_t>(qBlue(pixel))});
        }
    return ToQRegion(ColourRegion(plain, kColourKey));
}

QRegion ToQRegion(const Region& region) {
    std::vector<QRect> rects;
    rects.reserve(region.size());
    for (const auto& rect : region)
        rects.emplace_back(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QRegion result;
    result.setRects(rects.data(), static_cast<int>(rects.size()));
    return result;
}

} // namespace zorvel
