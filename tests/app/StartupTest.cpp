/*
 * Starts the application on a fake platform, a scripted web client and a temporary folder, and
 * ends it in each of the ways a user or a session can. Start() reads the script and Config.ini,
 * applies the preferences, places and shows the band and runs the first fetch cycle; the way out
 * writes the preferences back. Files, screens and blending therefore have to be set before
 * Start(), and the tests read the outcome from what the fake platform recorded. Tests about
 * refused reads and writes run the same course under a size limit or without privileges.
 */
#include "app/Application.h"
#include "base/Cp1252.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>

namespace zorvel {
namespace {

using test::TempFolder;

// One page and no headline to look for: enough for Start() to succeed, with nothing to put on the
// band.
constexpr const char* kOnePage = "SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:9/\r\n";

TEST(AppVersion, ParsesFourNumbers) {
    auto version = ParseVersion("2.0.2.6");
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 0);
    EXPECT_EQ(version.release, 2);
    EXPECT_EQ(version.build, 6);
    EXPECT_EQ(version.text, "2.0.2.6");
    EXPECT_EQ(ReadAppVersion().text.find('.'), 1u) << "the build's version has four dotted numbers";
    // Missing or empty parts stay 0, and nothing past the fourth is read.
    const struct {
        const char* text;
        int major, minor, release, build;
    } cases[] = {{"3.1", 3, 1, 0, 0}, {"3..7", 3, 0, 7, 0}, {"1.2.3.4.5", 1, 2, 3, 4}, {"", 0, 0, 0, 0}};
    for (const auto& c : cases) {
        const auto parsed = ParseVersion(c.text);
        EXPECT_EQ((std::array{parsed.major, parsed.minor, parsed.release, parsed.build}),
                  (std::array{c.major, c.minor, c.release, c.build}))
            << c.text;
    }
}

// Each test makes its Application as a local after preparing these members, so it is gone before
// the platform, the client and the folder it works with.
class Startup : public testing::Test {
protected:
    TempFolder folder;
    FakePlatform platform;
    test::ScriptedHttp http;
};

TEST_F(Startup, NoScriptShowsTheErrorAndEndsWithoutWriting) {
    // One client fills all three places, so http.requests holds every request of the run whatever
    // it was for.
    Application app(platform, folder.Path(), {http, http, http});
    EXPECT_FALSE(app.Start());
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0],
              FromUtf8("Fichier de configuration (Zorvel.ini ou monzorvel.ini) non trouvé !"));
    // The error box carries one further choice, which leads to adding a page; the fake platform
    // declines it here.
    EXPECT_EQ(platform.offers, std::vector<std::string>{FromUtf8("&Ajouter une page…")});
    EXPECT_FALSE(platform.newPageDialog) << "OK chosen, the page is not offered further";
    EXPECT_FALSE(platform.band.visible);
    // A failed start must not leave a Config.ini of defaults behind either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(Startup, BadNumberShowsTheErrorAndEnds) {
    folder.Write("Zorvel.ini", "SEARCHTYPE=deux\r\n");
    Application app(platform, folder.Path(), {http, http, http});
    EXPECT_FALSE(app.Start());
    ASSERT_EQ(platform.errors.size(), 1u);
    // The message has to name the key whose value is not a number, so the user can find the line.
    EXPECT_NE(platform.errors[0].find("SEARCHTYPE"), std::string::npos);
}

TEST_F(Startup, ShowsTheCentredBandAndStartsItsTimers) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(platform.band.size, (Size{320, 69}));
    // Whole-number division: (1024 - 320) / 2 = 352 and (768 - 69) / 2 = 349.
    EXPECT_EQ(platform.band.position, (Point{(1024 - 320) / 2, (768 - 69) / 2}));
    // The script names no headline, so the waiting text is still up when Start() returns.
    EXPECT_EQ(platform.band.headline.text, FromUtf8("Obtention des données..."));
    EXPECT_TRUE(platform.band.alphaBlend);
    EXPECT_EQ(platform.band.alphaValue, 210);
    EXPECT_TRUE(platform.FindTimer("effect")->Enabled());
    EXPECT_TRUE(platform.FindTimer("refresh")->Enabled());
    EXPECT_TRUE(platform.FindTimer("clock")->Enabled());
    EXPECT_FALSE(platform.FindTimer("goToBed")->Enabled());
    EXPECT_EQ(app.Service().Version().text, ReadAppVersion().text);
    EXPECT_EQ(app.Service().Record().lastConfigFile, "1");
    EXPECT_EQ(app.Settings().refresh, 1);
    EXPECT_EQ(app.Settings().maxDisplay, 2);
}

// The order the start-up depends on: timers made first, the preferences applied before the
// band is placed and shown, the tray icon there before the band, and the first fetch cycle last,
// with everything in place while its first request waits.
TEST_F(Startup, RunsItsStepsInOrder) {
    folder.Write("Zorvel.ini", std::string(kOnePage) + "SEARCHTYPE=0\r\n");
    folder.Write("Config.ini", "NE PAS MODIFIER\r\nWinX=10\r\nWinY=20\r\n");
    // Runs inside Start(), while the first request is pending. It copies the state into the trace
    // at that moment, because looking after Start() could not tell whether the tray icon and the
    // position came before or after the request.
    http.answers["http://127.0.0.1:9/"].whileWaiting = [this] {
        platform.trace.push_back("first request");
        platform.trace.push_back(std::string("tray icons ") + std::to_string(platform.tray.Shown().size()));
        platform.trace.push_back("band at " + std::to_string(platform.band.position.x) + "," +
                                 std::to_string(platform.band.position.y));
    };
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // Gives the index of a line's first occurrence. A missing line is reported with its text,
    // since the comparison of indexes alone would not say which one was absent.
    auto at = [this](const std::string& line) {
        auto found = std::find(platform.trace.begin(), platform.trace.end(), line);
        EXPECT_NE(found, platform.trace.end()) << line;
        return found - platform.trace.begin();
    };
    // A timer's line holds its name, its interval in milliseconds and whether it starts enabled.
    // Each comparison ties one step to the next, so five of them settle the order of all six.
    EXPECT_LT(at("timer effect 75 off"), at("timer refresh 100 off"));
    EXPECT_LT(at("timer refresh 100 off"), at("timer clock 1000 on"));
    EXPECT_LT(at("timer clock 1000 on"), at("timer goToBed 6000 off"));
    EXPECT_LT(at("timer goToBed 6000 off"), at("band show"));
    EXPECT_LT(at("band show"), at("first request"));
    // The hook adds its three lines in one go, so the two after "first request" describe that same
    // moment.
    EXPECT_EQ(platform.trace[at("first request") + 1], "tray icons 1");
    EXPECT_EQ(platform.trace[at("first request") + 2], "band at 10,20");
    EXPECT_TRUE(app.Cycle().State().titlesSeen && !app.Cycle().State().cycleBusy)
        << "the cycle ran to its end";
}

TEST_F(Startup, OpaqueWhereBlendingIsUnavailable) {
    folder.Write("Zorvel.ini", kOnePage);
    // Set before the Application is made, which has to find blending missing from its very start.
    platform.canBlend = false;
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    EXPECT_FALSE(app.Menu().Model().Item("transparency").visible);
    EXPECT_FALSE(platform.band.alphaBlend);
}

TEST_F(Startup, RefresherFirstTickSetsTheIntervalFromRefresh) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // Without a Refresh line the timer begins with a short interval of 100 ms; its first tick then
    // sets the default of one minute, 60000 ms.
    EXPECT_EQ(platform.FindTimer("refresh")->Interval(), 100);
    platform.Advance(100);
    EXPECT_EQ(platform.FindTimer("refresh")->Interval(), 60000);
}

TEST_F(Startup, RefreshFromConfigIniSetsTheRefresherAtOnceAndZeroStopsTheCycles) {
    folder.Write("Zorvel.ini", kOnePage);
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=7\r\n");
    {
        // The block ends the first run before the folder is used again. Its Quit() writes
        // Config.ini, which is why the file is written anew for the second run.
        Application app(platform, folder.Path(), {http, http, http});
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(platform.FindTimer("refresh")->Interval(), 7 * 60000);
        app.Quit();
    }
    // A second platform keeps the timers of the two runs apart, so FindTimer("refresh") can find
    // only the new one.
    FakePlatform stoppedPlatform;
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=0\r\n");
    Application app(stoppedPlatform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // Start() has already run one cycle, so the count is taken after it and must stay there.
    const auto requests = http.requests.size();
    stoppedPlatform.Advance(24 * 3600 * 1000);
    // An interval of 0 is a timer that does not tick, not one that ticks without pause.
    EXPECT_EQ(stoppedPlatform.FindTimer("refresh")->Interval(), 0);
    EXPECT_EQ(http.requests.size(), requests) << "no cycle in a whole day";
}

// 40000 minutes are 2,400,000,000 ms, more than the 2,147,483,647 an int holds. The interval must
// stop at that limit instead of wrapping to a negative or short one.
TEST_F(Startup, RefreshTooLongForTheTimerIsHeldAtTheLongestInterval) {
    folder.Write("Zorvel.ini", kOnePage);
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=40000\r\n");
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // The tick is called directly, as waiting for it would take weeks of fake time; it must keep
    // to the limit too.
    app.RefreshTimerTick();
    EXPECT_EQ(platform.FindTimer("refresh")->Interval(), std::numeric_limits<int>::max());
}

TEST_F(Startup, ShutDownRunsOnceWhateverTheOrderOfTheWaysOut) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    platform.EndSession();
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_TRUE(app.Shell().closing);
    EXPECT_FALSE(platform.band.visible);
    EXPECT_FALSE(platform.FindTimer("effect")->Enabled());
    EXPECT_FALSE(platform.FindTimer("refresh")->Enabled());
    EXPECT_FALSE(platform.FindTimer("clock")->Enabled());
    // Counted after the shutdown, so that one request from the cycle started next would show.
    const auto requests = http.requests.size();
    app.RunFetchCycle();
    EXPECT_EQ(http.requests.size(), requests) << "the shutdown stopped the cycle";
    const auto traceAfterShutdown = platform.trace;

    // Both further ways out meet an application already shut down; "band hide" appearing once in
    // the trace shows that the steps were not run again.
    platform.EndSession();
    app.Quit();
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band hide"), 1);
    EXPECT_TRUE(platform.processEnded);
}

// Each default is checked in the settings and on the menu entry that stands for it, since a tick
// that disagrees with the setting would mislead the user: refresh 1 goes with refreshEvery1,
// newsLength 0 with cutAuto.
TEST_F(Startup, DefaultsWithoutConfigIni) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    const auto& menu = app.Menu();
    EXPECT_EQ(app.Settings().refresh, 1);
    EXPECT_TRUE(menu.Model().Item("refreshEvery1").checked);
    EXPECT_EQ(app.Settings().maxDisplay, 2);
    EXPECT_TRUE(menu.Model().Item("show2Times").checked);
    EXPECT_EQ(app.Settings().newsLength, 0);
    EXPECT_TRUE(menu.Model().Item("cutAuto").checked);
    EXPECT_TRUE(menu.Model().Item("scroll").checked);
    EXPECT_TRUE(menu.Model().Item("doubleClick").checked);
    EXPECT_TRUE(menu.Model().Item("archiveTitles").checked);
    EXPECT_FALSE(menu.Model().Item("archivePages").checked);
    EXPECT_TRUE(menu.Model().Item("transparent20").checked);
    EXPECT_TRUE(platform.band.alphaBlend);
    EXPECT_EQ(platform.band.alphaValue, 210);
    EXPECT_TRUE(app.Settings().AutoSleepOn());
    EXPECT_TRUE(menu.Model().Item("sleepTransparent").checked);
    EXPECT_EQ(platform.band.position, (Point{(1024 - 320) / 2, (768 - 69) / 2}));
}

TEST_F(Startup, ConfigIniPlacesAndSetsTheBand) {
    folder.Write("Zorvel.ini", kOnePage);
    folder.Write("Config.ini",
                 "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nWinX=10\r\nWinY=-20\r\nRefresh=5\r\n"
                 "Titre=0\r\nAlwaysOnTop=0\r\nTransparence=4\r\nZorvelFontSize=11\r\n"
                 "AutoSleep=1\r\n");
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // A negative place is kept as long as part of the band can be seen: at y = -20 a band 42 high
    // still shows 22 rows.
    EXPECT_EQ(platform.band.position, (Point{10, -20}));
    EXPECT_EQ(platform.band.size, (Size{320, 42}));
    EXPECT_FALSE(platform.band.stayOnTop);
    EXPECT_EQ(platform.band.alphaValue, 64);
    EXPECT_EQ(app.Display().Sleep().State().savedAlphaValue, 64) << "the opacity to return to after a sleep";
    EXPECT_EQ(platform.band.headline.fontPixels, 15);
    EXPECT_TRUE(app.Menu().Model().Item("refreshEvery5").checked);
    EXPECT_TRUE(app.Menu().Model().Item("bandFont11").checked);
    EXPECT_FALSE(app.Settings().AutoSleepOn());
    EXPECT_EQ(platform.FindTimer("refresh")->Interval(), 5 * 60000) << "no 100 ms first tick";
}

// Two monitors side by side, the primary one on the right with a panel along its top.
const Screens kTwoMonitors{{1920, 32, 3200, 1024}, {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}};
// The same primary screen with the left one gone. Its free area starts at row 32 below the panel,
// so the centre works out at x = 1920 + (1280 - 320) / 2 = 2400 and y = 32 + (992 - 69) / 2 = 493.
const Screens kPrimaryOnly{{1920, 32, 3200, 1024}, {{1920, 0, 3200, 1024}}};
// The centre of the primary screen's free area.
constexpr Point kCentred{2400, 493};
// With either extreme, plain int arithmetic can overflow: kLargest plus the band's width of 320 no
// longer fits. The rows that use them hold the on-screen test to arithmetic that copes with any
// number a file can contain.
constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

struct SavedPlace {
    const char* name;
    Screens screens;
    // Without a value no Config.ini is written, as on a first run.
    std::optional<Point> saved;
    Point expected;
};

class StartupPlace : public Startup, public testing::WithParamInterface<SavedPlace> {};

TEST_P(StartupPlace, TheBandStartsOnAScreen) {
    const auto& c = GetParam();
    folder.Write("Zorvel.ini", kOnePage);
    if (c.saved)
        folder.Write("Config.ini", "NE PAS MODIFIER\r\nWinX=" + std::to_string(c.saved->x) +
                                       "\r\nWinY=" + std::to_string(c.saved->y) + "\r\n");
    platform.screens = c.screens;
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(platform.band.position, c.expected);
    app.Quit();
    // A place that was replaced must not survive in the file: saved at 100 with that monitor gone,
    // the band is shown at 2400, and WinX=2400 is what the next start reads.
    EXPECT_NE(folder.Read("Config.ini").find("WinX=" + std::to_string(c.expected.x) + "\r\n"),
              std::string::npos)
        << "the place the band was shown at is the one saved";
}

// One column and one row on a screen are enough to keep the saved place. At x = 1600 the right
// edge is 1600 + 320 = 1920, which only touches the screen's left edge, so the band is centred; at
// 1601 one column shows and it stays. Likewise y = 1024 is just below the screen, while y = 1000
// leaves 24 rows in view.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupPlace,
    testing::Values(
        SavedPlace{"NoSavedPlaceCentresOnThePrimaryFreeArea", kTwoMonitors, std::nullopt, kCentred},
        SavedPlace{"SavedOnTheOtherMonitor", kTwoMonitors, Point{100, 200}, {100, 200}},
        SavedPlace{"SavedOnAMonitorUnpluggedSince", kPrimaryOnly, Point{100, 200}, kCentred},
        SavedPlace{"RightEdgeTouchingTheScreensLeftEdge", kPrimaryOnly, Point{1600, 200}, kCentred},
        SavedPlace{"OneColumnOnTheScreen", kPrimaryOnly, Point{1601, 200}, {1601, 200}},
        SavedPlace{"BelowTheScreen", kPrimaryOnly, Point{2000, 1024}, kCentred},
        SavedPlace{"PartlyBelowTheScreen", kPrimaryOnly, Point{2000, 1000}, {2000, 1000}},
        SavedPlace{"AtTheLargestWholeNumbers", kPrimaryOnly, Point{kLargest, kLargest}, kCentred},
        SavedPlace{"AtTheSmallestWholeNumbers", kPrimaryOnly, Point{kSmallest, kSmallest}, kCentred},
        SavedPlace{"AtTheLargestXAYOnTheScreen", kPrimaryOnly, Point{kLargest, 200}, kCentred},
        SavedPlace{"AtTheSmallestYAnXOnTheScreen", kPrimaryOnly, Point{2000, kSmallest}, kCentred},
        SavedPlace{"AtTheLargestYJustLeftOfTheScreen", kPrimaryOnly, Point{1600, kLargest - 10}, kCentred}),
    test::RowName{});

// Two ways out, one after the other: the first writes Config.ini, the second writes nothing.
enum class WayOut { Quit, Close, SessionEnd };
struct WaysOut {
    const char* name;
    WayOut first, second;
};

class StartupWaysOut : public Startup, public testing::WithParamInterface<WaysOut> {
protected:
    // Quit() is called on the application, as its menu does; the other two arrive from the
    // platform, as a window system or a log-off sends them.
    void Take(Application& app, WayOut way) {
        if (way == WayOut::Quit) app.Quit();
        if (way == WayOut::Close) platform.RequestClose();
        if (way == WayOut::SessionEnd) platform.EndSession();
    }
};

TEST_P(StartupWaysOut, ConfigIniIsWrittenOnceWhateverTheOrderOfTheWaysOut) {
    const auto& c = GetParam();
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    Take(app, c.first);
    // rfind with position 0 tests only the beginning of the text, so this asks that the file start
    // with the header line.
    EXPECT_EQ(folder.Read("Config.ini").rfind("NE PAS MODIFIER !", 0), 0u);
    // Any later write would replace this.
    folder.Write("Config.ini", "written once");
    Take(app, c.second);
    EXPECT_EQ(folder.Read("Config.ini"), "written once");
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupWaysOut,
                         testing::Values(WaysOut{"QuitThenSessionEnd", WayOut::Quit, WayOut::SessionEnd},
                                         WaysOut{"SessionEndThenClose", WayOut::SessionEnd, WayOut::Close},
                                         WaysOut{"SessionEndTwice", WayOut::SessionEnd, WayOut::SessionEnd}),
                         test::RowName{});

TEST_F(Startup, ConfigIniThatCannotBeWrittenDoesNotStopTheShutdown) {
    folder.Write("Zorvel.ini", kOnePage);
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n");
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    {
        // The new file cannot grow past a few bytes: the write fails, even for root.
        test::FileSizeLimit limit(8);
        // The limit ends with the block, so it covers the way out and not the reading back below.
        app.Quit();
    }
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_TRUE(platform.processEnded);
    // The old text must be whole: writing over the file in place would have left it cut at eight
    // bytes.
    EXPECT_EQ(folder.Read("Config.ini"), "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n");
}

// As the user: the folder is read-only, so the preferences cannot be written, nor the archive.
TEST_F(Startup, AReadOnlyFolderStillEndsNormallyAndKeepsConfigIni) {
    folder.Write("Zorvel.ini", kOnePage);
    const std::string old = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n";
    folder.Write("Config.ini", old);
    // Comes after both files are written, since the folder takes no new ones from then on.
    test::MakeReadOnlyBut(folder.Path(), "Config.ini");
    // The checks inside are gathered into one bool handed back to the test, and a start that fails
    // gives false as well. The run gets a platform of its own.
    const bool endedNormally = test::RunUnprivileged([&] {
        FakePlatform fake;
        Application app(fake, folder.Path(), {http, http, http});
        if (!app.Start()) return false;
        app.Quit();
        return app.Shell().shutdownDone && fake.processEnded;
    });
    EXPECT_TRUE(endedNormally);
    EXPECT_EQ(folder.Read("Config.ini"), old);
}

// As the user: a Config.ini no one may read. The folder lets anyone write, so replacing the file
// would succeed; the run must choose not to, and goes on with the defaults.
TEST_F(Startup, AConfigIniThatCannotBeReadIsLeftAsItIs) {
    using std::filesystem::perms;
    folder.Write("Zorvel.ini", kOnePage);
    const std::string old = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nWinX=10\r\nWinY=20\r\nRefresh=5\r\n";
    folder.Write("Config.ini", old);
    std::filesystem::permissions(folder.Path(), perms::all);
    std::filesystem::permissions(folder.Path() / "Config.ini", perms::none);
    const bool ranWithTheDefaults = test::RunUnprivileged([&] {
        FakePlatform fake;
        Application app(fake, folder.Path(), {http, http, http});
        if (!app.Start()) return false;
        // The file asks for 10,20 and five minutes, so the centred place and one minute show that
        // none of it was applied. Taken before the clock moves and the run ends.
        const bool defaults = app.Settings().refresh == 1 &&
                              fake.band.position == Point{(1024 - 320) / 2, (768 - 69) / 2} &&
                              app.Menu().Model().Item("refreshEvery1").checked;
        // Lets the refresh timer's first tick, at 100 ms, go by before the way out.
        fake.Advance(100);
        app.Quit();
        return defaults && app.Shell().shutdownDone && fake.processEnded;
    });
    EXPECT_TRUE(ranWithTheDefaults);
    // Read before the next line changes the rights: a file put in its place would be unlikely to
    // have none at all, so this tells an untouched file from a replaced one.
    EXPECT_EQ(std::filesystem::status(folder.Path() / "Config.ini").permissions(), perms::none);
    std::filesystem::permissions(folder.Path() / "Config.ini", perms::owner_read);
    EXPECT_EQ(folder.Read("Config.ini"), old);
    // An attempt given up halfway would show as a further file next to Config.ini.
    EXPECT_EQ(test::LeftBeside(folder.Path() / "Config.ini"), std::set<std::string>{});
}

TEST_F(Startup, BandMenuOpensAtAPointAndTracksMenuOpen) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // The band's menu is made first, the tray's after it.
    ASSERT_EQ(platform.PopupMenus().size(), 2u);
    auto& menu = *platform.PopupMenus()[0];

    app.PopupBandMenu({40, 50});
    // The menu must open once, at the very point passed in.
    EXPECT_EQ(menu.Popups(), std::vector<Point>{(Point{40, 50})});
    EXPECT_TRUE(app.Shell().menuOpen);
    menu.Dismiss();
    EXPECT_FALSE(app.Shell().menuOpen);

    app.PopupBandMenu({40, 50});
    // Choosing an entry closes the menu just as dismissing it does, so menuOpen has to fall back
    // in both cases; left true, it would claim an open menu from then on.
    menu.Choose("sleepOff");
    EXPECT_FALSE(app.Shell().menuOpen);
    EXPECT_FALSE(app.Settings().AutoSleepOn());
    menu.Choose("quit");
    EXPECT_TRUE(app.Shell().shutdownDone);
    // The value reads the other way round from the name: AutoSleep=1 is stored when the automatic
    // sleep is off, and a start that finds it leaves the sleep off.
    EXPECT_NE(folder.Read("Config.ini").find("AutoSleep=1\r\n"), std::string::npos);
}

TEST_F(Startup, WithoutBlendingTheTransparencyChoicesAreNotOffered) {
    folder.Write("Zorvel.ini", kOnePage);
    platform.canBlend = false;
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    auto& menu = *platform.PopupMenus()[0];
    // The default of a transparent sleep needs blending, so without it the tick moves to the
    // invisible one.
    EXPECT_TRUE(app.Menu().Model().Item("sleepInvisible").checked);
    // The fake menu throws for an entry that is not on offer, so the exception proves that a user
    // could not pick it.
    EXPECT_THROW(menu.Choose("transparent50"), std::logic_error);
    EXPECT_THROW(menu.Choose("sleepTransparent"), std::logic_error);
    EXPECT_FALSE(platform.band.alphaBlend);
}

TEST_F(Startup, CloseByTheWindowSystemShutsDownAndEnds) {
    folder.Write("Zorvel.ini", kOnePage);
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    // The request comes from outside the application, with no call to Quit(), and must still lead
    // to a complete shutdown.
    platform.RequestClose();
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_TRUE(platform.processEnded);
}

} // namespace
} // namespace zorvel
