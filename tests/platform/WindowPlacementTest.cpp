#include "platform/WindowPlacement.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

constexpr Rect kArea{0, 0, 1024, 768};
// The band centred on the area.
constexpr Rect kBand{352, 349, 672, 418};

struct Row {
    const char* name;
    Rect window;
    Rect keep;
    Point placed;
};

class PlaceClearOfTable : public testing::TestWithParam<Row> {};

TEST_P(PlaceClearOfTable, MovesTheWindowOnlyOffWhatItCovers) {
    const auto& row = GetParam();
    const Point placed = PlaceClearOf(row.window, row.keep, kArea);
    EXPECT_EQ(placed, row.placed);
    const Rect at{placed.x, placed.y, placed.x + row.window.right - row.window.left,
                  placed.y + row.window.bottom - row.window.top};
    if (placed != Point{row.window.left, row.window.top}) {
        EXPECT_FALSE(Overlaps(at, row.keep));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, PlaceClearOfTable,
    testing::Values(Row{"ClearAlreadyStays", {0, 0, 300, 200}, kBand, {0, 0}},
                    Row{"TouchingIsClear", {352, 418, 672, 500}, kBand, {352, 418}},
                    // A box centred under the centred band goes just below it.
                    Row{"CentredGoesBelow", {392, 334, 632, 434}, kBand, {392, 426}},
                    Row{"NoRoomBelowGoesAbove", {392, 600, 632, 700}, {352, 600, 672, 700}, {392, 492}},
                    Row{"TallGoesRight", {100, 100, 400, 700}, {0, 300, 300, 400}, {308, 100}},
                    Row{"TallAndWideRightGoesLeft", {700, 100, 1000, 700}, {724, 300, 1024, 400}, {416, 100}},
                    Row{"NoRoomAnywhereStays", {0, 0, 1024, 768}, kBand, {0, 0}},
                    // Moved below, a window off the area's side comes back within it.
                    Row{"OffTheSideComesIn", {900, 340, 1200, 400}, {900, 349, 1024, 418}, {724, 426}}),
    test::RowName{});

TEST(WindowPlacement, AroundHoldsEveryRectangle) {
    EXPECT_EQ(Around({}), Rect{});
    EXPECT_EQ(Around({{10, 20, 30, 40}, {-5, 25, 15, 60}}), (Rect{-5, 20, 30, 60}));
}

} // namespace
} // namespace zorvel
