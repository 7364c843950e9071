#include "display/BandFixture.h"

namespace zorvel {
namespace {

using namespace test;
using Urls = std::vector<std::string>;

// The band stands at 100, 100; these points are on its parts.
constexpr Point kOnHeadline{200, 150};
constexpr Point kOnLogo{150, 105};

class Window : public BandFixture {
protected:
    Window() {
        Fetched({Page("h/news/index.html"), Title("Un titre"), Link("a.html")});
        display.NextHeadline();
    }

    void DoubleClick(BandPart part, Point at) {
        platform.Click(part, at);
        platform.MouseDoubleClick(part, at);
        platform.MouseRelease(part, at);
    }
    void SingleClickMode() { settings.clickToOpen = ClickMode::Single; }

    const Urls& Opened() const { return platform.openedUrls; }
};

TEST_F(Window, ADoubleClickOnTheHeadlineOpensItsLinkOnceAndItsSecondPressDoesNotDrag) {
    platform.Click(BandPart::Headline, kOnHeadline);
    EXPECT_TRUE(Opened().empty()) << "a single click opens nothing in double-click mode";

    platform.Click(BandPart::Headline, kOnHeadline);
    // From here the button is down for the second time. The move of 30, 20 that follows would put
    // the band at 130, 120 if this press dragged; it must stay at 100, 100.
    platform.MouseDoubleClick(BandPart::Headline, kOnHeadline);
    platform.MouseMove(BandPart::Headline, {kOnHeadline.x + 30, kOnHeadline.y + 20});
    platform.MouseRelease(BandPart::Headline, {kOnHeadline.x + 30, kOnHeadline.y + 20});
    EXPECT_EQ(Opened(), Urls{"http://h/news/a.html"});
    EXPECT_EQ(platform.band.position, (Point{100, 100}));

    // Only the headline answers a double click; the next press drags again.
    DoubleClick(BandPart::Window, {110, 165});
    EXPECT_EQ(Opened().size(), 1u);
    // A fresh press must drag again, so ignoring a press lasts for one press only: 5 pixels to the
    // right take the band from 100 to 105.
    platform.MousePress(BandPart::Headline, kOnHeadline);
    platform.MouseMove(BandPart::Headline, {kOnHeadline.x + 5, kOnHeadline.y});
    EXPECT_EQ(platform.band.position, (Point{105, 100}));
}

// An assistive tool's action opens the link in either mode, and is no click: in double-click
// mode the next press still drags.
TEST_F(Window, TheHeadlinesActionOpensItsLinkAndLeavesTheNextPressAlone) {
    platform.ActivateHeadline();
    EXPECT_EQ(Opened(), Urls{"http://h/news/a.html"});
    platform.MousePress(BandPart::Headline, kOnHeadline);
    platform.MouseMove(BandPart::Headline, {kOnHeadline.x + 5, kOnHeadline.y});
    EXPECT_EQ(platform.band.position, (Point{105, 100}));
    platform.MouseRelease(BandPart::Headline, {kOnHeadline.x + 5, kOnHeadline.y});
    SingleClickMode();
    platform.ActivateHeadline();
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(Window, InSingleClickModeAClickAnywhereButTheLogoOpensTheLink) {
    SingleClickMode();
    // All the cases click the same point, so only the part reported with the click can make the
    // outcome differ.
    const std::pair<BandPart, bool> cases[] = {{BandPart::Headline, true},
                                               {BandPart::Window, true},
                                               {BandPart::Clock, true},
                                               {BandPart::Logo, false}};
    for (const auto& [part, opens] : cases) {
        platform.openedUrls.clear();
        platform.Click(part, kOnHeadline);
        EXPECT_EQ(Opened(), opens ? Urls{"http://h/news/a.html"} : Urls{}) << static_cast<int>(part);
    }
    // A double click is two clicks here.
    platform.openedUrls.clear();
    // Two press and release pairs, each without a move between, give two openings.
    DoubleClick(BandPart::Headline, kOnHeadline);
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(Window, ADragMovesTheBandWithTheCursorAndOpensNothing) {
    SingleClickMode();
    platform.MousePress(BandPart::Headline, kOnHeadline);
    // The cursor goes from 200, 150 to 203, 149, that is +3, -1, and the band from 100, 100 to
    // 103, 99.
    platform.MouseMove(BandPart::Headline, {203, 149});
    EXPECT_EQ(platform.band.position, (Point{103, 99}));
    // Measured from the press, the cursor has moved by +50, +30, which gives 150, 130.
    platform.MouseMove(BandPart::Headline, {250, 180});
    platform.MouseRelease(BandPart::Headline, {250, 180});
    EXPECT_EQ(platform.band.position, (Point{150, 130}));
    EXPECT_TRUE(Opened().empty());

    // Released, the band no longer follows; one pixel of drag is a drag.
    platform.MouseMove(BandPart::Headline, {260, 190});
    EXPECT_EQ(platform.band.position, (Point{150, 130}));
    platform.MousePress(BandPart::Headline, {260, 190});
    // This drag leaves the band at 151, 130, the position checked after the right button's turn
    // below.
    platform.MouseMove(BandPart::Headline, {261, 190});
    platform.MouseRelease(BandPart::Headline, {261, 190});
    EXPECT_TRUE(Opened().empty());

    // Other buttons neither drag nor open.
    platform.MousePress(BandPart::Headline, {261, 190}, MouseButton::Right);
    // Had the right button dragged, this move of 39, 10 would show in the position.
    platform.MouseMove(BandPart::Headline, {300, 200});
    platform.MouseRelease(BandPart::Headline, {300, 200}, MouseButton::Right);
    EXPECT_EQ(platform.band.position, (Point{151, 130}));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(Window, NothingIsOpenedWithoutAHeadlineOnTheBand) {
    SingleClickMode();
    struct Case {
        const char* label;
        bool beforeTheFirstHeadline;
        bool opens;
    };
    // An empty slot, a telex two characters in, and the waiting text of a band started anew.
    const Case cases[] = {{"", false, false},
                          {"U_", false, false},
                          {"Un_", false, true},
                          {"Obtention des donn\xE9"
                           "es...",
                           true, false}};
    for (const auto& c : cases) {
        platform.openedUrls.clear();
        if (c.beforeTheFirstHeadline) StartOver();
        band.headline.text = c.label;
        platform.Click(BandPart::Headline, kOnHeadline);
        EXPECT_EQ(Opened().size(), c.opens ? 1u : 0u) << c.label;
    }
}

// A link that leads to no web address opens nothing, by a click, a double click or an action,
// and the shell is told each time; a headline without any link says nothing.
TEST_F(Window, ALinkOfAnotherSchemeOpensNothingAndIsTold) {
    Fetched({Page("h/news/"), Title("Un titre"), Link("javascript:ouvrir(1)")});
    display.NextHeadline();
    DoubleClick(BandPart::Headline, kOnHeadline);
    platform.ActivateHeadline();
    SingleClickMode();
    platform.Click(BandPart::Headline, kOnHeadline);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(linksNotOpened, 3);

    Fetched({Page("h/news/"), Title("Un titre")});
    display.NextHeadline();
    platform.Click(BandPart::Headline, kOnHeadline);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(linksNotOpened, 3);
}

TEST_F(Window, TheLogosDoubleClickEndsTheDragAndOpensTheHomePage) {
    DoubleClick(BandPart::Logo, kOnLogo);
    EXPECT_EQ(homePageOpenings, 1);
    EXPECT_TRUE(Opened().empty());
    // The press after the double click must drag as usual: +10 takes the band to 110, 100.
    platform.MousePress(BandPart::Logo, kOnLogo);
    platform.MouseMove(BandPart::Logo, {kOnLogo.x + 10, kOnLogo.y});
    EXPECT_EQ(platform.band.position, (Point{110, 100})) << "its second press was ignored, not this one";
    platform.MouseRelease(BandPart::Logo, {kOnLogo.x + 10, kOnLogo.y});

    // In single-click mode the second press drags as any press does.
    SingleClickMode();
    // The band now stands 10 pixels further right, so 160, 105 is the same spot of the logo as
    // before.
    platform.Click(BandPart::Logo, {160, 105});
    // No release follows, so the drag begun by the second press is still on when it is checked.
    platform.MouseDoubleClick(BandPart::Logo, {160, 105});
    EXPECT_TRUE(display.Window().Dragging());
    EXPECT_EQ(homePageOpenings, 2);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(Window, MovesTellWhetherTheCursorRestsOnTheHeadlineAndWakeTheBand) {
    // The headline has been shown its once: each step of the rotation is a pass of empty slots,
    // whose end leaves the band no longer woken.
    settings.maxDisplay = 1;
    for (auto [part, over] : {std::pair(BandPart::Headline, true), std::pair(BandPart::Logo, false),
                              std::pair(BandPart::Headline, true), std::pair(BandPart::Clock, false),
                              std::pair(BandPart::Headline, true), std::pair(BandPart::Window, false)}) {
        display.NextHeadline();
        ASSERT_FALSE(display.Sleep().State().wokenThisPass);
        platform.MouseMove(part, kOnHeadline);
        EXPECT_EQ(display.State().mouseOverHeadline, over) << static_cast<int>(part);
        EXPECT_TRUE(display.Sleep().State().wokenThisPass);
    }
}

TEST_F(Window, ARightClickAsksForTheMenuWhichLetsTheAnimationGoOn) {
    platform.MouseMove(BandPart::Headline, kOnHeadline);
    platform.RightClick(BandPart::Headline, kOnHeadline);
    EXPECT_EQ(menuPopups, std::vector<Point>{kOnHeadline});
    display.Window().MenuOpening();
    EXPECT_FALSE(display.State().mouseOverHeadline);
    EXPECT_EQ(platform.trace.back(), "band to front");
}

// Whatever hides the clock, its label or the band, stops its timer; shown again, it is right at
// once rather than at its next tick.
TEST_F(Window, TheClockTicksOnlyWhileItShows) {
    const auto clockRuns = [this] { return platform.FindTimer("clock")->Enabled(); };
    const std::pair<const char*, void (*)(BandState&, bool)> hiders[] = {
        {"label", [](BandState& b, bool shown) { b.clock.visible = shown; }},
        {"band", [](BandState& b, bool shown) { b.visible = shown; }},
        {"opacity",
         [](BandState& b, bool shown) {
             b.alphaBlend = true;
             b.alphaValue = shown ? 4 : 0;
         }},
    };
    for (const auto& [name, show] : hiders) {
        SCOPED_TRACE(name);
        show(band, false);
        display.Timers().Follow();
        EXPECT_FALSE(clockRuns());
        platform.localNow.second += 7;
        const auto later = platform.LongTime(platform.localNow);
        platform.Advance(5000);
        EXPECT_NE(platform.band.clock.text, later);
        show(band, true);
        display.Timers().Follow();
        EXPECT_TRUE(clockRuns());
        EXPECT_EQ(platform.band.clock.text, later);
    }
}

} // namespace
} // namespace zorvel
