#include "platform/qt/BandPictures.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(BandPictures, AtTwiceTheDevicePixelsEachPictureIsItsOwnDrawingAtTwiceTheSize) {
    for (const QString& resource :
         {band_pictures::Background, band_pictures::Left, band_pictures::Right, band_pictures::Logo,
          band_pictures::Bottom, QString(":/tray/lamp-red.png"), QString(":/tray/lamp-green.png"),
          QString(":/tray/lamp-blue.png")}) {
        const auto plain = ReadBuiltInPicture(resource, 1.0);
        const auto sharp = ReadBuiltInPicture(resource, 2.0);
        ASSERT_FALSE(plain.isNull()) << resource.toStdString();
        EXPECT_EQ(plain.devicePixelRatio(), 1.0) << resource.toStdString();
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << resource.toStdString();
        EXPECT_EQ(sharp.size(), plain.size() * 2) << resource.toStdString();
        EXPECT_EQ(sharp.deviceIndependentSize(), plain.deviceIndependentSize()) << resource.toStdString();
    }
}

// A picture of 4 x 2 logical pixels at a ratio of 2, drawn from rows of device pixels: 'k' in
// the colour key, '.' not.
QImage DevicePicture(std::initializer_list<const char*> rows) {
    QImage image(8, 4, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y,
                           row[x] == 'k' ? qRgb(kColourKey.red, kColourKey.green, kColourKey.blue)
                                         : qRgb(255, 16, 9));
        ++y;
    }
    image.setDevicePixelRatio(2.0);
    return image;
}

TEST(BandPictures, OnAScaledScreenTheColourKeyHolesAreLogicalPixelsWhollyInTheKey) {
    // Logical pixels (1, 0) and (2, 1) are keyed throughout; (2, 0), (3, 0), (0, 1) and (3, 1)
    // only in part, as the smoothed edge of a hole is: they stay, or a seam of holes would show.
    const auto picture = DevicePicture({"..kkk.kk", "..kk..k.", "k...kk..", "kk..kk.k"});
    EXPECT_EQ(ColourKeyRegion(picture), QRegion(1, 0, 1, 1) + QRegion(2, 1, 1, 1));
}

} // namespace
} // namespace zorvel
