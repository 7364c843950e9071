#include "platform/qt/BandPictures.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

struct BuiltIn {
    const char* name;
    QString resource;
};

class EachBuiltInPicture : public testing::TestWithParam<BuiltIn> {};

TEST_P(EachBuiltInPicture, AtTwiceTheDevicePixelsIsItsOwnDrawingAtTwiceTheSize) {
    const auto plain = ReadBuiltInPicture(GetParam().resource, 1.0);
    const auto sharp = ReadBuiltInPicture(GetParam().resource, 2.0);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.devicePixelRatio(), 1.0);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.size(), plain.size() * 2);
    EXPECT_EQ(sharp.deviceIndependentSize(), plain.deviceIndependentSize());
}

INSTANTIATE_TEST_SUITE_P(
    BandPictures, EachBuiltInPicture,
    testing::Values(BuiltIn{"Background", band_pictures::Background}, BuiltIn{"Left", band_pictures::Left},
                    BuiltIn{"Right", band_pictures::Right}, BuiltIn{"Logo", band_pictures::Logo},
                    BuiltIn{"Bottom", band_pictures::Bottom}, BuiltIn{"RedLamp", ":/tray/lamp-red.png"},
                    BuiltIn{"GreenLamp", ":/tray/lamp-green.png"},
                    BuiltIn{"BlueLamp", ":/tray/lamp-blue.png"}),
    test::RowName{});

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
