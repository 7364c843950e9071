/*
 * Drives the whole application through a fake platform and checks what the band does over
 * simulated time: rotating headlines, clicks, menu choices, the clock, sleep and waking. Nothing
 * moves by itself: platform.Advance lets the timers run, and the Until helpers advance in small
 * steps until a state is reached or a limit passes. Tests change the scripted page and call
 * RunFetchCycle to bring news. Results are read from the fake band, the opened addresses, the tick
 * counts and the written settings.
 */
#include "app/Application.h"
#include "platform/fake/FakePlatform.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using Urls = std::vector<std::string>;

// A page entry and two headlines with their links, one relative to the page's folder and one
// from the host's root.
constexpr const char* kScript =
    "SEARCHTYPE=2\r\nSEARCHURL=site/news/\r\n"
    "SEARCHTYPE=0\r\nCAPTION=Un\r\nSEARCHITEM=<h2 class=\"a\">\r\nSEARCHITEMEND=</h2>\r\n"
    "SEARCHTYPE=1\r\nSEARCHITEM=<h2 class=\"a\">\r\nSEARCHITEM=href='\r\n"
    "SEARCHITEMEND='\r\n"
    "SEARCHTYPE=0\r\nCAPTION=Deux\r\nSEARCHITEM=<h2 class=\"b\">\r\nSEARCHITEMEND=</h2>\r\n"
    "SEARCHTYPE=1\r\nSEARCHITEM=<h2 class=\"b\">\r\nSEARCHITEM=href='\r\n"
    "SEARCHITEMEND='\r\n";

std::string FrontPage(const std::string& first, const std::string& second) {
    return "<h2 class=\"a\">" + first + "</h2><a href='a/1.html'>\r\n<h2 class=\"b\">" + second +
           "</h2><a href='/b/2.html'>";
}

// The band is centred: these points are on its parts.
constexpr Point kOnHeadline{502, 389};
constexpr Point kOnLogo{400, 355};

// One scripted client serves all three of the application's uses, so http.requests counts every
// request together. The application is declared last because it is built from the folder, platform
// and client above it, and so is destroyed before them.
class BandBehaviour : public testing::Test {
protected:
    BandBehaviour() {
        folder.Write("Zorvel.ini", kScript);
        http.answers["http://site/news/"] = {FrontPage("Premier", "Second")};
    }

    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    void Start() { ASSERT_TRUE(app.Start()); }

    // Lets the band run until it shows that text; false if it never does within a minute.
    bool UntilShown(const std::string& text) {
        // The text must match exactly, so a headline still being drawn by an effect does not
        // count. The 10 ms step is there to catch texts shown only briefly.
        for (int waited = 0; waited < 60000; waited += 10) {
            if (platform.band.headline.text == text) return true;
            platform.Advance(10);
        }
        return false;
    }

    bool UntilAsleep() {
        // Gives up after two simulated minutes. The return value is read afresh, so falling asleep
        // on the very last step still counts.
        for (int waited = 0; waited < 120000 && !app.Display().Sleep().State().asleep; waited += 100)
            platform.Advance(100);
        return app.Display().Sleep().State().asleep;
    }

    FakePopupMenu& Menu() { return *platform.PopupMenus().at(0); }
    const Urls& Opened() const { return platform.openedUrls; }

    test::TempFolder folder;
    FakePlatform platform;
    test::ScriptedHttp http;
    Application app{platform, folder.Path(), {http, http, http}};
};

TEST_F(BandBehaviour, ADoubleClickOpensTheLinkOfTheShownHeadlineOnce) {
    Start();
    // One double click as the window receives it: press, double-click message, release. It must
    // open one address, not one for each message.
    platform.Click(BandPart::Headline, kOnHeadline);
    platform.MouseDoubleClick(BandPart::Headline, kOnHeadline);
    platform.MouseRelease(BandPart::Headline, kOnHeadline);
    EXPECT_TRUE(Opened().empty()) << "the waiting text has no link";

    // Takes the cursor off the headline, which would otherwise stay frozen under it and never
    // reach the next one.
    platform.MouseMove(BandPart::Window, {360, 410});
    ASSERT_TRUE(UntilShown("Deux Second"));
    platform.Click(BandPart::Headline, kOnHeadline);
    platform.MouseDoubleClick(BandPart::Headline, kOnHeadline);
    platform.MouseRelease(BandPart::Headline, kOnHeadline);
    EXPECT_EQ(Opened(), Urls{"http://site/b/2.html"});
}

TEST_F(BandBehaviour, TheMenuOpensOnARightClickAndItsItemsReachTheBand) {
    Start();
    platform.MouseMove(BandPart::Headline, kOnHeadline);
    ASSERT_TRUE(app.Display().State().mouseOverHeadline);
    platform.RightClick(BandPart::Headline, kOnHeadline);
    EXPECT_EQ(Menu().Popups(), std::vector<Point>{kOnHeadline});
    EXPECT_TRUE(app.Shell().menuOpen);
    EXPECT_FALSE(app.Display().State().mouseOverHeadline) << "the animation goes on under the menu";
    EXPECT_EQ(platform.trace.back(), "band to front");

    Menu().Choose("telex");
    EXPECT_FALSE(app.Shell().menuOpen);
    EXPECT_EQ(app.Settings().effect, Transition::Telex);

    // Single-click mode: a click opens the shown headline's link; the logo does not.
    Menu().Choose("singleClick");
    platform.MouseMove(BandPart::Window, {360, 410});
    // The telex effect ends the text with an underscore, which the exact comparison has to
    // include.
    ASSERT_TRUE(UntilShown("Un Premier_"));
    platform.Click(BandPart::Logo, kOnLogo);
    EXPECT_TRUE(Opened().empty());
    platform.Click(BandPart::Headline, kOnHeadline);
    EXPECT_EQ(Opened(), Urls{"http://site/news/a/1.html"});

    struct Case {
        const char* item;
        bool alphaBlend;
        int alphaValue;
    };
    // Of 256 steps, 75% transparent leaves a quarter, 64, and 25% leaves three quarters, 192. Full
    // opacity stands between them so that blending is seen to go off and come on again.
    for (auto c : {Case{"transparent75", true, 64}, Case{"opacityFull", false, 255},
                   Case{"transparent25", true, 192}}) {
        Menu().Choose(c.item);
        EXPECT_EQ(platform.band.alphaBlend, c.alphaBlend) << c.item;
        EXPECT_EQ(platform.band.alphaValue, c.alphaValue) << c.item;
    }
    // The item toggles a setting that starts on. Choosing it twice leaves it on, as the
    // AlwaysOnTop=1 line expected below needs.
    Menu().Choose("alwaysOnTop");
    EXPECT_FALSE(platform.band.stayOnTop);
    Menu().Choose("alwaysOnTop");
    EXPECT_TRUE(platform.band.stayOnTop);
    Menu().Choose("minimise");
    EXPECT_FALSE(platform.band.visible) << "\"&Minimiser\" hides the band";

    // Quitting writes the settings. The lines below reflect the last choices made above: telex is
    // Transition=3 and transparent25, chosen last, is Transparence=2.
    Menu().Choose("quit");
    const auto written = folder.Read("Config.ini");
    for (const char* line : {"Transition=3\r\n", "NbClic=1\r\n", "Transparence=2\r\n", "AlwaysOnTop=1\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

// With a tray host that gives no keyboard way to its menu, the history window's menu leads to the
// band's, at the point the window asks for.
TEST_F(BandBehaviour, TheHistoryWindowOpensTheBandsMenu) {
    Start();
    platform.history.events->CommandsChosen({70, 80});
    EXPECT_EQ(Menu().Popups(), std::vector<Point>{(Point{70, 80})});
    EXPECT_TRUE(app.Shell().menuOpen);
}

TEST_F(BandBehaviour, TheClockShowsTheTimeFromItsFirstTick) {
    Start();
    // One millisecond short of the clock's one-second period, so nothing is shown yet. The time is
    // set just before the tick, which must read it then.
    platform.Advance(999);
    EXPECT_EQ(platform.band.clock.text, "");
    platform.localNow = {2026, 12, 15, 14, 5, 9};
    platform.Advance(1);
    EXPECT_EQ(platform.band.clock.text, "14:05:09");
}

TEST_F(BandBehaviour, FallsAsleepWithNothingNewAndWakesForANewHeadline) {
    Start();
    ASSERT_TRUE(UntilAsleep());
    EXPECT_EQ(platform.band.alphaValue, 92);

    http.answers["http://site/news/"] = {FrontPage("Nouveau", "Second")};
    // The cycle alone wakes the band, before any more time passes: 92 is its asleep opacity, 210
    // its awake one.
    app.RunFetchCycle();
    EXPECT_FALSE(app.Display().Sleep().State().asleep);
    EXPECT_EQ(platform.band.alphaValue, 210);
    EXPECT_TRUE(UntilShown("Un Nouveau"));
}

TEST_F(BandBehaviour, DesactiveWakesASleepingBandAndKeepsItAwake) {
    Start();
    ASSERT_TRUE(UntilAsleep());
    Menu().Choose("sleepOff");
    EXPECT_FALSE(app.Display().Sleep().State().asleep);
    EXPECT_EQ(platform.band.alphaValue, 210);
    // As long as UntilAsleep is willing to wait, so a band still able to sleep would have done so.
    platform.Advance(120000);
    EXPECT_FALSE(app.Display().Sleep().State().asleep);

    // Choosing a sleep style also turns sleeping back on, this time with opacity 0 in place of 92.
    Menu().Choose("sleepInvisible");
    ASSERT_TRUE(UntilAsleep());
    EXPECT_EQ(platform.band.alphaValue, 0);
}

TEST_F(BandBehaviour, WithoutBlendingTheSleepHidesTheBandAndItsShowingMovesTheRotationOn) {
    // Without blending the band cannot fade, so sleep has to hide the window itself.
    platform.canBlend = false;
    Start();
    ASSERT_TRUE(UntilAsleep());
    EXPECT_FALSE(platform.band.visible);
    // An automatic cycle falls at 60100 ms. Falling asleep later would upset the countdown checked
    // at the end.
    ASSERT_LT(platform.NowMs(), 60100) << "asleep before the next automatic cycle";
    const int shown = app.Display().State().displayIndex;

    // The new headline wakes the band: shown again, one step of the rotation on.
    http.answers["http://site/news/"] = {FrontPage("Premier", "Nouveau")};
    app.RunFetchCycle();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_FALSE(app.Display().Sleep().State().asleep);
    // The script's entries are the page at 0, then a title and its link twice, so the titles stand
    // at 1 and 3. One step on from either is the other.
    EXPECT_EQ(app.Display().State().displayIndex, shown == 1 ? 3 : 1);

    // Showing the band again keeps the countdown to the next cycle.
    const auto requests = http.requests.size();
    // Stops one millisecond before the cycle due at 60100. Had the manual cycle or the showing
    // restarted the countdown, the next millisecond would bring no request.
    platform.Advance(static_cast<int>(60099 - platform.NowMs()));
    EXPECT_EQ(http.requests.size(), requests);
    platform.Advance(1);
    EXPECT_EQ(http.requests.size(), requests + 1);
}

// The ways a band comes to rest, and the way each is woken.
enum class Rest { AsleepTransparent, AsleepInvisible, Minimised, HiddenBySleep };

// One way of resting, with the clock ticks expected in the minute that follows; the name becomes
// the test's suffix.
struct RestCase {
    const char* name;
    Rest rest;
    // Over a minute at rest: only a clock still seen ticks.
    int clockTicks;
};

class AtRest : public BandBehaviour, public testing::WithParamInterface<RestCase> {
protected:
    // Minimising takes effect at once, while the other ways wait for sleep. HiddenBySleep differs
    // from AsleepTransparent only through canBlend, which the test sets before Start.
    void PutToRest(Rest rest) {
        if (rest == Rest::AsleepInvisible) Menu().Choose("sleepInvisible");
        if (rest == Rest::Minimised)
            Menu().Choose("minimise");
        else
            ASSERT_TRUE(UntilAsleep());
    }
    // An asleep band that is still a visible window, even at opacity 0, wakes when the cursor
    // enters it. A hidden one cannot be entered, so it needs the tray menu or news.
    void Wake(Rest rest) {
        switch (rest) {
        case Rest::AsleepTransparent:
        case Rest::AsleepInvisible:
            platform.EnterBand();
            break;
        case Rest::Minimised:
            TrayMenu().Choose("show");
            break;
        case Rest::HiddenBySleep: // nothing to enter: a new headline
            http.answers["http://site/news/"] = {FrontPage("Nouveau", "Second")};
            app.RunFetchCycle();
            break;
        }
    }
    FakePopupMenu& TrayMenu() { return *platform.PopupMenus().at(1); }
};

TEST_P(AtRest, NoTimerPollsARestingBandAndItsClockIsRightOnWaking) {
    const auto& c = GetParam();
    platform.canBlend = c.rest != Rest::HiddenBySleep;
    Start();
    PutToRest(c.rest);
    // Forgets the ticks of the way to rest, so the counts below belong to the resting minute
    // alone.
    platform.ticks.clear();
    platform.Advance(60000);
    EXPECT_EQ(platform.ticks["effect"], 0);
    EXPECT_EQ(platform.ticks["clock"], c.clockTicks);

    // Changed only after the rest, so the right time can come only from a refresh made on waking
    // or later.
    platform.localNow = {2026, 12, 15, 14, 5, 9};
    Wake(c.rest);
    EXPECT_FALSE(app.Display().Sleep().State().asleep);
    EXPECT_TRUE(platform.band.visible);
    // A clock that stood still is right before its next tick; one that ran, at it.
    if (c.clockTicks == 0) {
        EXPECT_EQ(platform.band.clock.text, "14:05:09");
    }
    platform.ticks.clear();
    platform.Advance(1000);
    EXPECT_EQ(platform.band.clock.text, "14:05:09");
    EXPECT_GT(platform.ticks["effect"], 0) << "the effects go on";
}

// A tick each second makes 60 in the minute for the transparent band, whose clock is still seen;
// the other three show no clock and must have none.
INSTANTIATE_TEST_SUITE_P(BandBehaviour, AtRest,
                         testing::Values(RestCase{"AsleepTransparent", Rest::AsleepTransparent, 60},
                                         RestCase{"AsleepInvisible", Rest::AsleepInvisible, 0},
                                         RestCase{"Minimised", Rest::Minimised, 0},
                                         RestCase{"HiddenBySleep", Rest::HiddenBySleep, 0}),
                         test::RowName{});

// The cursor resting on the headline freezes it with no timer running, and the band's own leave
// lets it go on.
TEST_F(BandBehaviour, AFrozenHeadlineWaitsForTheCursorToLeaveWithoutPolling) {
    Start();
    platform.EnterBand();
    platform.EnterHeadline();
    // A copy, since the fake's headline goes on changing. Comparing it later shows that nothing
    // moved in ten seconds, then that leaving the band restarts the effect within 75 ms.
    const auto frozen = platform.band.headline;
    platform.ticks.clear();
    platform.Advance(10000);
    EXPECT_EQ(platform.ticks["effect"], 0);
    EXPECT_EQ(platform.band.headline, frozen);
    platform.LeaveBand();
    platform.Advance(75);
    EXPECT_NE(platform.band.headline, frozen);
}

} // namespace
} // namespace zorvel
