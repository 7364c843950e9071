#include "display/EdgeStrip.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

constexpr Size kBand{320, 69};
const std::vector<Rect> kNoMonitor;
const std::vector<Rect> kOne{{0, 0, 1024, 768}};
// A short monitor on the left of a tall one.
const std::vector<Rect> kSideBySide{{0, 0, 1024, 768}, {1024, 0, 2944, 1080}};
const std::vector<Rect> kStacked{{0, 0, 1024, 768}, {0, 768, 1024, 1536}};
// The primary monitor on the right of one that starts left of it.
const std::vector<Rect> kLeftOfPrimary{{-1024, 0, 0, 768}, {0, 0, 1024, 768}};

struct Row {
    const char* name;
    const std::vector<Rect>& monitors;
    Point at;
    Point placed;
    EdgeReservation strip;
};

class PlaceAgainstEdgeTable : public testing::TestWithParam<Row> {};

TEST_P(PlaceAgainstEdgeTable, GivesThePlaceAndTheStrip) {
    const auto& row = GetParam();
    const auto placed = PlaceAgainstEdge(row.at, kBand, row.monitors);
    EXPECT_EQ(placed.position, row.placed);
    EXPECT_EQ(placed.strip, row.strip);
}

constexpr EdgeReservation kNone{};

INSTANTIATE_TEST_SUITE_P(
    EdgeStrip, PlaceAgainstEdgeTable,
    testing::Values(
        Row{"TopFlush", kOne, {352, 0}, {352, 0}, {ScreenEdge::Top, 69, 352, 672}},
        Row{"TopWithinSlackSnaps", kOne, {352, 8}, {352, 0}, {ScreenEdge::Top, 69, 352, 672}},
        Row{"AboveTheTopSnaps", kOne, {352, -5}, {352, 0}, {ScreenEdge::Top, 69, 352, 672}},
        Row{"BeyondTheSlack", kOne, {352, 9}, {352, 9}, kNone},
        Row{"BottomFlush", kOne, {100, 699}, {100, 699}, {ScreenEdge::Bottom, 69, 100, 420}},
        Row{"BottomWithinSlackSnaps", kOne, {100, 692}, {100, 699}, {ScreenEdge::Bottom, 69, 100, 420}},
        Row{"MiddleOfTheScreen", kOne, {352, 300}, {352, 300}, kNone},
        Row{"PartlyOffTheLeftOnlyItsColumnsOnScreen",
            kOne,
            {-100, 0},
            {-100, 0},
            {ScreenEdge::Top, 69, 0, 220}},
        Row{"OffEveryScreen", kOne, {3000, 0}, {3000, 0}, kNone},
        Row{"NoMonitorKnown", kNoMonitor, {0, 0}, {0, 0}, kNone},
        Row{"TopOfTheSecondMonitor", kSideBySide, {1500, 0}, {1500, 0}, {ScreenEdge::Top, 69, 1500, 1820}},
        // The depth counts from the whole screen's bottom, below the short monitor's.
        Row{"BottomOfTheShortMonitor",
            kSideBySide,
            {100, 699},
            {100, 699},
            {ScreenEdge::Bottom, 381, 100, 420}},
        Row{"BottomOfTheTallMonitor",
            kSideBySide,
            {1500, 1005},
            {1500, 1011},
            {ScreenEdge::Bottom, 69, 1500, 1820}},
        // Mostly on the right monitor: the strip keeps to its columns there.
        Row{"AcrossTwoMonitors", kSideBySide, {900, 0}, {900, 0}, {ScreenEdge::Top, 69, 1024, 1220}},
        // A strip from the whole screen's edge would cover the other monitor.
        Row{"TopOfTheLowerMonitor", kStacked, {100, 770}, {100, 770}, kNone},
        Row{"BottomOfTheUpperMonitor", kStacked, {100, 699}, {100, 699}, kNone},
        Row{"TopOfTheUpperMonitor", kStacked, {100, 0}, {100, 0}, {ScreenEdge::Top, 69, 100, 420}},
        Row{"WholeScreenStartsLeftOfZero",
            kLeftOfPrimary,
            {100, 0},
            {100, 0},
            {ScreenEdge::Top, 69, 1124, 1444}}),
    test::RowName{});

} // namespace
} // namespace zorvel
