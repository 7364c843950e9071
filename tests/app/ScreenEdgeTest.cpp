#include "app/AppFixture.h"

namespace zorvel {
namespace {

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
    EXPECT_EQ(platform.band.position, (Point{352, 0}));
    EXPECT_EQ(Strip(), kTopStrip);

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

    Drag(0, 496);
    EXPECT_EQ(platform.band.position, (Point{352, 699})) << "snapped flush with the bottom";
    EXPECT_EQ(Strip(), (EdgeReservation{ScreenEdge::Bottom, 69, 352, 672}));
}

TEST_F(BandEdge, SwitchedOffTheBandNeitherSnapsNorReserves) {
    StartWith("WinX=352\r\nWinY=5\r\n");
    EXPECT_EQ(platform.band.position, (Point{352, 5}));
    Drag(0, -3);
    EXPECT_EQ(platform.band.position, (Point{352, 2}));
    EXPECT_EQ(Strip(), kNone);
}

TEST_F(BandEdge, SwitchedOnInTheMiddleOfTheScreenNothingIsReservedTillTheBandReachesAnEdge) {
    Start();
    BandMenu().Choose("reserveEdge");
    EXPECT_TRUE(application->Settings().ReserveEdge);
    EXPECT_EQ(Strip(), kNone);
    EXPECT_EQ(platform.band.position, (Point{352, 349})) << "centred, not moved";
}

} // namespace
} // namespace zorvel
