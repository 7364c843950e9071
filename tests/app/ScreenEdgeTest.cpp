/*
 * Checks which strip of the screen the band reserves as it starts, is dragged, has its switch
 * changed or sees monitors come and go. Each test sets the place through Config.ini or the
 * default, acts through the fake platform's mouse, menu or screens, then compares the band's
 * position with platform.reservedEdge. The two go together: a strip is held only while the switch
 * is on and the band stands flush with an outer edge.
 */
#include "app/AppFixture.h"
#include "support/RowName.h"

namespace zorvel {
namespace {

// The band is 320 by 69 pixels: at x = 352 its strip is 69 deep and runs from column 352 to 352 +
// 320 = 672.
constexpr EdgeReservation kTopStrip{ScreenEdge::Top, 69, 352, 672};
constexpr EdgeReservation kNone{};

class BandEdge : public test::AppFixture {
protected:
    void StartWith(const std::string& lines) {
        folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\n" + lines);
        Start();
    }
    // Drags the band by the window's frame from a point of it, by that much.
    void Drag(int dx, int dy) {
        // A reference to the live position, which changes during the move; the starting point is
        // therefore worked out before the press and kept. It lies 65 pixels down, still inside the
        // band's 69.
        const auto& at = platform.band.position;
        const Point from{at.x + 10, at.y + 65};
        platform.MousePress(BandPart::Window, from);
        platform.MouseMove(BandPart::Window, {from.x + dx, from.y + dy});
        platform.MouseRelease(BandPart::Window, {from.x + dx, from.y + dy});
    }
    const EdgeReservation& Strip() const { return platform.reservedEdge; }
};

TEST_F(BandEdge, ABandStartedNearTheTopIsFlushAndHoldsItsStripUntilTheSwitchIsOff) {
    StartWith("WinX=352\r\nWinY=5\r\nReserveEdge=1\r\n");
    // Five pixels from the top is near enough to snap, so the band starts at 0.
    EXPECT_EQ(platform.band.position, (Point{352, 0}));
    EXPECT_EQ(Strip(), kTopStrip);

    // Switching off gives back the strip but does not move the band, so switching on again finds
    // it still at the edge.
    BandMenu().Choose("reserveEdge");
    EXPECT_EQ(Strip(), kNone);
    EXPECT_EQ(platform.band.position, (Point{352, 0}));
    BandMenu().Choose("reserveEdge");
    EXPECT_EQ(Strip(), kTopStrip);
}

TEST_F(BandEdge, ADragAwayGivesTheStripBackAndADragToTheEdgeTakesItAgain) {
    StartWith("WinX=352\r\nWinY=0\r\nReserveEdge=1\r\n");
    Drag(0, 200);
    EXPECT_EQ(Strip(), kNone);
    EXPECT_EQ(platform.band.position, (Point{352, 200}));

    // 200 + 496 = 696, three pixels short of 768 - 69 = 699, where the band touches the bottom;
    // the snap covers the rest.
    Drag(0, 496);
    EXPECT_EQ(platform.band.position, (Point{352, 699})) << "snapped flush with the bottom";
    EXPECT_EQ(Strip(), (EdgeReservation{ScreenEdge::Bottom, 69, 352, 672}));
}

TEST_F(BandEdge, SwitchedOffTheBandNeitherSnapsNorReserves) {
    StartWith("WinX=352\r\nWinY=5\r\n");
    EXPECT_EQ(platform.band.position, (Point{352, 5}));
    // 5 - 3 = 2 is closer to the edge than the 5 that snaps with the switch on, yet the band stays
    // at 2.
    Drag(0, -3);
    EXPECT_EQ(platform.band.position, (Point{352, 2}));
    EXPECT_EQ(Strip(), kNone);
}

TEST_F(BandEdge, SwitchedOnInTheMiddleOfTheScreenNothingIsReservedTillTheBandReachesAnEdge) {
    Start();
    BandMenu().Choose("reserveEdge");
    EXPECT_TRUE(application->Settings().reserveEdge);
    EXPECT_EQ(Strip(), kNone);
    EXPECT_EQ(platform.band.position, (Point{352, 349})) << "centred, not moved";
}

// Each rectangle gives left, top, right and bottom: {1024, 0, 2944, 1080} is 1920 wide and 1080
// high.
const std::vector<Rect> kOne{{0, 0, 1024, 768}};
const std::vector<Rect> kTaller{{0, 0, 1024, 1080}};
const std::vector<Rect> kWithOneOnTheLeft{{-1024, 0, 0, 768}, {0, 0, 1024, 768}};
const std::vector<Rect> kWithATallOneOnTheRight{{0, 0, 1024, 768}, {1024, 0, 2944, 1080}};

struct MonitorsRow {
    const char* name;
    // Held by reference, as is the other list, so a row has to name one that lives through the
    // whole run, like the constants above.
    const std::vector<Rect>& before;
    Point band;
    const std::vector<Rect>& after;
    EdgeReservation strip;
};

class MonitorsChange : public BandEdge, public testing::WithParamInterface<MonitorsRow> {};

TEST_P(MonitorsChange, TheStripFollowsTheMonitorsTheBandStandsOnNow) {
    const auto& row = GetParam();
    // The last monitor of the list also serves as the first member, the primary screen's free
    // area.
    platform.screens = {row.before.back(), row.before};
    StartWith("WinX=" + std::to_string(row.band.x) + "\r\nWinY=" + std::to_string(row.band.y) +
              "\r\nReserveEdge=1\r\n");
    // Without a strip at the start, a row that expects none afterwards would prove nothing.
    ASSERT_NE(Strip(), kNone);

    platform.ChangeScreens({row.after.back(), row.after});
    EXPECT_EQ(Strip(), row.strip);
    EXPECT_EQ(platform.band.position, row.band) << "the band stays where it stood";
}

// Strips are measured from the edges of the whole screen. With a monitor starting at -1024, column
// 352 becomes 352 + 1024 = 1376. With a screen 1080 high, a band whose bottom is at 768 needs 1080
// - 768 + 69 = 381. When its own monitor grows to 1080, the band at 699 no longer touches an edge
// and loses the strip.
INSTANTIATE_TEST_SUITE_P(
    BandEdge, MonitorsChange,
    testing::Values(
        // The whole screen now starts left of the band's monitor: the same columns, counted anew.
        MonitorsRow{
            "AMonitorAddedOnTheLeft", kOne, {352, 0}, kWithOneOnTheLeft, {ScreenEdge::Top, 69, 1376, 1696}},
        MonitorsRow{"TheMonitorOnTheLeftRemoved", kWithOneOnTheLeft, {352, 0}, kOne, kTopStrip},
        // The whole screen's bottom is now the tall monitor's, below the band's.
        MonitorsRow{"ATallerMonitorAddedBesideABandAtTheBottom",
                    kOne,
                    {352, 699},
                    kWithATallOneOnTheRight,
                    {ScreenEdge::Bottom, 381, 352, 672}},
        MonitorsRow{"ItsMonitorGrownUnderABandAtTheBottom", kOne, {352, 699}, kTaller, kNone},
        MonitorsRow{"ItsMonitorRemoved", kWithATallOneOnTheRight, {1500, 0}, kOne, kNone}),
    test::RowName{});

} // namespace
} // namespace zorvel
