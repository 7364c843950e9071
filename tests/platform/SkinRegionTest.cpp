/*
 * Checks how pictures become regions, that is, lists of rectangles one row high, and how bitmap
 * files are read. Small pictures drawn as text cover the rules for runs and colours, and the
 * band's real shape file is checked by its size, area and a few rows.
 */
#include "platform/SkinRegion.h"

#include "platform/Picture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace zorvel {
namespace {

std::string ReadAsset(const std::string& name) {
    // Binary mode keeps the packed pixel bytes as they are. A file that can't be opened gives an
    // empty string, which ReadPortableBitmap refuses.
    std::ifstream file(std::string(ZORVEL_ASSETS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A picture drawn as text: '#' is black, '.' white, any other letter a colour of its own.
Picture Drawn(std::initializer_list<const char*> rows, bool monochrome) {
    // The width comes from the first row, so there must be at least one row and all must be
    // equally long. A letter's code becomes its red value: 'x' is {120, 16, 8}.
    Picture picture{
        static_cast<int>(std::string(*rows.begin()).size()), static_cast<int>(rows.size()), monochrome, {}};
    for (std::string row : rows)
        for (char c : row)
            picture.pixels.push_back(c == '#'   ? Rgb{0, 0, 0}
                                     : c == '.' ? Rgb{255, 255, 255}
                                                : Rgb{static_cast<std::uint8_t>(c), 16, 8});
    return picture;
}

TEST(SkinRegion, TheBandOutlineIsItsShapePicture) {
    const auto picture = ReadPortableBitmap(ReadAsset("shape.pbm"));
    ASSERT_EQ(picture.width, 281);
    ASSERT_EQ(picture.height, 69);
    const auto region = PictureToRegion(picture);
    // One rectangle per row: equal rows, such as 15 to 64, are not merged into a taller one.
    EXPECT_EQ(region.size(), 69u);
    EXPECT_EQ(RegionArea(region), 18538);
    for (int row = 15; row <= 64; ++row)
        EXPECT_EQ(region[static_cast<std::size_t>(row)], (Rect{0, row, 281, row + 1}));
    // Right and bottom edges are exclusive: this run covers columns 11 to 182 of row 0.
    EXPECT_EQ(region.front(), (Rect{11, 0, 183, 1})) << "the tab behind the logo";
    EXPECT_EQ(region[8], (Rect{1, 8, 273, 9})) << "the body starts under the tab";
    EXPECT_EQ(region.back(), (Rect{6, 68, 275, 69}));
}

TEST(SkinRegion, RunsOfOpaquePixels) {
    struct Case {
        const char* name;
        Picture picture;
        Region region;
    };
    const Case cases[] = {
        {"a run reaching the right edge", Drawn({"..##", "####"}, true), {{2, 0, 4, 1}, {0, 1, 4, 2}}},
        {"several runs in a row", Drawn({"#.#..##."}, true), {{0, 0, 1, 1}, {2, 0, 3, 1}, {5, 0, 7, 1}}},
        {"no opaque pixel", Drawn({"...", "..."}, true), {}},
        {"an empty picture", Picture{}, {}},
        // With more colours than two, the bottom-left pixel's colour is the transparent one, and
        // white is as opaque as any other.
        {"colour picture", Drawn({"x.#x", "xx.x"}, false), {{1, 0, 3, 1}, {2, 1, 3, 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureToRegion(c.picture), c.region) << c.name;
}

TEST(SkinRegion, ColourKeyHolesAreThePixelsOfExactlyThatColour) {
    // The two letters give reds of 255 and 254 with the same green and blue, so a match that
    // allowed any tolerance would take the third pixel of the second row too.
    const auto picture = Drawn({"#\xFF\xFF#", "\xFF#\xFE\xFF"}, false);
    EXPECT_EQ(ColourRegion(picture, {255, 16, 8}), (Region{{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}}));
}

TEST(SkinRegion, ADamagedBitmapIsRefused) {
    // In turn: no data, another format, one byte where two rows need two, no size, and a negative
    // width.
    for (const char* bytes :
         {"", "P1\n2 2\n0101", "P4\n8 2\n\x01", "P4\n# only a comment\n", "P4\n-3 2\n\x01\x02"})
        EXPECT_THROW(ReadPortableBitmap(bytes), PictureError) << bytes;
    // Each row starts on a new byte, highest bit first: A0 is 1010 0000, so pixels 0 and 2 of the
    // first row are set, and 40 is 0100 0000, pixel 1 of the second. The unused bits are ignored.
    const auto picture = ReadPortableBitmap(std::string("P4\n# comment\n3 2\n\xA0\x40", 19));
    EXPECT_EQ(PictureToRegion(picture), (Region{{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 1, 2, 2}}));
}

} // namespace
} // namespace zorvel
