/*
 * Checks how Config.ini becomes settings, window placement and service values, and how these
 * become the file again. A Session stands for one run of the program: reading fills the settings
 * and runs the followers, then the menu's ticks are set, and writing formats it all back. Many
 * tests start a second Session on the same folder, so that the file alone carries anything over.
 * Others feed it chosen lines and look at values, ticks and recorded calls. The last two make the
 * write fail and expect the old file untouched.
 */
#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/MenuFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#include <system_error>

namespace zorvel {
namespace {

using Names = std::vector<std::string>;
using test::TempFolder;

// Start puts this before a test's lines because the reader takes no setting from the file's first
// line.
constexpr const char* kFirstLine = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\n";

// The whole file for untouched settings. Tests compare it exactly, so a key added, moved or given
// another default needs its line changed here too.
constexpr const char* kDefaultFile = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\n"
                                     "WinX=295\r\n"
                                     "WinY=260\r\n"
                                     "Client=0\r\n"
                                     "NewsWidth=130\r\n"
                                     "Refresh=1\r\n"
                                     "MaxDisplay=2\r\n"
                                     "ArchiveFontSize=8\r\n"
                                     "ZorvelFontSize=8\r\n"
                                     "NewsLength=0\r\n"
                                     "Titre=1\r\n"
                                     "Transition=1\r\n"
                                     "AlwaysOnTop=1\r\n"
                                     "SaveOnDisk=1\r\n"
                                     "AutoSleep=0\r\n"
                                     "SleepMode=0\r\n"
                                     "ArchivesVisible=0\r\n"
                                     "ArchivesAlwaysOnTop=0\r\n"
                                     "Transparence=1\r\n"
                                     "NbClic=2\r\n"
                                     "LastServerMsg=\r\n"
                                     "LastConfigFile=1\r\n"
                                     "ServiceHost=\r\n"
                                     "Notifications=0\r\n"
                                     "ReserveEdge=0\r\n";

// One session of the program as far as the preferences go: start-up reads the file of the folder,
// shutdown writes it.
class Session : public test::MenuFixture {
public:
    explicit Session(const TempFolder& folder, bool canBlend = true)
        : MenuFixture(canBlend), folder_(folder) {}

    // True only if a file was read. The ticks are set after the reading, since they show the
    // values it left in force.
    bool Start() {
        const auto file =
            ReadPreferences(folder_.Path(), {settings, window, service}, platform.CanBlendWindows(), *this);
        ShowSettings();
        return file == PreferencesFile::Read;
    }
    // Replaces the folder's file first, so several sessions can use one folder, each with its own
    // lines.
    bool Start(const std::string& linesAfterTheFirst) {
        folder_.Write(kPreferencesFileName, kFirstLine + linesAfterTheFirst);
        return Start();
    }
    // The file's text made from the values in memory, without touching the disk.
    std::string Text() const { return FormatPreferences(settings, window, service); }
    // Keeps only whether the write succeeded; the error itself is dropped.
    bool Write() const { return WritePreferences(folder_.Path(), settings, window, service).has_value(); }

private:
    // Held by reference: the folder must be declared before the session and outlive it.
    const TempFolder& folder_;
};

TEST(Preferences, DefaultsAreWrittenInOrderWithCrLf) {
    TempFolder folder;
    Session run(folder);
    // A missing file is no failure: the defaults stay, no placement counts as stored, and the
    // write below creates the file.
    EXPECT_FALSE(run.Start()) << "no Config.ini";
    EXPECT_FALSE(run.window.storedPlacement);
    run.Write();
    EXPECT_EQ(folder.Read(kPreferencesFileName), kDefaultFile);
}

// Each change is made in a first session and written, then a second session reads the file and
// must format to the same text. That comparison covers every key, so a case's own check adds only
// what the text does not show.
TEST(Preferences, WrittenAndReadBackGivesTheSameSettings) {
    struct Case {
        const char* name;
        // Applied to the first session, after its start and before its write.
        std::function<void(Session&)> change;
        // Run on the second session, which never clicks: whatever its calls hold was recorded
        // while reading. Null where the comparison of texts is enough.
        std::function<void(const Session&)> check;
    };
    const Case cases[] = {
        {"band position",
         [](Session& r) {
             // A negative coordinate must survive the trip with its sign.
             r.window.bandPosition = {-12, 700};
         },
         [](const Session& r) {
             EXPECT_TRUE(r.window.storedPlacement);
             EXPECT_EQ(r.window.bandPosition, (Point{-12, 700}));
         }},
        {"service values",
         [](Session& r) {
             r.service.client = 4711;
             r.service.lastServerMsg = "msg-12";
             r.service.lastConfigFile = "7";
             r.service.serviceHost = "news.example.org:8080";
         },
         [](const Session& r) { EXPECT_EQ(r.service.serviceHost, "news.example.org:8080"); }},
        {"history window",
         [](Session& r) {
             r.window.historyDateWidth = 210;
             r.window.historyVisible = r.window.historyAlwaysOnTop = true;
             r.menu.Click("historyFont12");
         },
         [](const Session& r) { EXPECT_EQ(r.TickedIn("historyFontSize"), Names{"historyFont12"}); }},
        {"refresh every two hours", [](Session& r) { r.menu.Click("refreshEvery120"); },
         [](const Session& r) {
             EXPECT_EQ(r.settings.refresh, 120);
             EXPECT_EQ(r.Count("RefreshChanged 120"), 1);
             EXPECT_EQ(r.TickedIn("refreshInterval"), Names{"refreshEvery120"});
         }},
        {"refresh no item offers", [](Session& r) { r.settings.refresh = 7; },
         [](const Session& r) { EXPECT_EQ(r.TickedIn("refreshInterval"), Names{}); }},
        {"display without end, large font",
         [](Session& r) {
             r.menu.Click("showAlways");
             r.menu.Click("bandFont11");
         },
         [](const Session& r) { EXPECT_EQ(r.settings.bandFontSize, 11); }},
        {"no cutting", [](Session& r) { r.menu.Click("neverCut"); },
         [](const Session& r) { EXPECT_EQ(r.settings.newsLength, -1); }},
        {"title hidden", [](Session& r) { r.settings.titleShown = false; },
         [](const Session& r) { EXPECT_EQ(r.Count("TitleShownChanged 0"), 1); }},
        {"fade", [](Session& r) { r.menu.Click("fade"); },
         [](const Session& r) { EXPECT_EQ(r.Count("TransitionChosen fade"), 1); }},
        {"telex", [](Session& r) { r.menu.Click("telex"); }, nullptr},
        {"no transition (\"Aucune\")", [](Session& r) { r.menu.Click("still"); },
         [](const Session& r) {
             // The line ends on both sides make this match a whole line, not part of a longer one.
             EXPECT_NE(r.Text().find("\r\nTransition=4\r\n"), std::string::npos);
             EXPECT_EQ(r.TickedIn("effects"), Names{"still"});
             EXPECT_EQ(r.Count("TransitionChosen still"), 1);
         }},
        {"not on top", [](Session& r) { r.menu.Click("alwaysOnTop"); },
         [](const Session& r) { EXPECT_EQ(r.Count("AlwaysOnTopChanged 0"), 1); }},
        {"edge reserved", [](Session& r) { r.menu.Click("reserveEdge"); },
         [](const Session& r) {
             EXPECT_NE(r.Text().find("\r\nReserveEdge=1\r\n"), std::string::npos);
             EXPECT_EQ(r.Count("ReserveEdgeChanged 1"), 1);
         }},
        {"titles and pages", [](Session& r) { r.menu.Click("archivePages"); }, nullptr},
        {"\"&Aucun\" beside the titles", [](Session& r) { r.menu.Click("archiveNothing"); },
         [](const Session& r) {
             // This click adds a tick to that of the titles instead of replacing it, and the file
             // keeps both choices as two SaveOnDisk lines.
             EXPECT_EQ(r.TickedIn("archive"), (Names{"archiveNothing", "archiveTitles"}));
         }},
        {"sleep invisible", [](Session& r) { r.menu.Click("sleepInvisible"); },
         [](const Session& r) {
             EXPECT_EQ(r.TickedIn("autoSleep"), Names{"sleepInvisible"});
             EXPECT_TRUE(r.settings.AutoSleepOn());
         }},
        {"sleep off (D\xE9sactiv\xE9)", [](Session& r) { r.menu.Click("sleepOff"); },
         [](const Session& r) {
             EXPECT_EQ(r.TickedIn("autoSleep"), Names{"sleepOff"});
             EXPECT_FALSE(r.settings.AutoSleepOn());
             // Reading the choice wakes the band just as clicking it does.
             EXPECT_EQ(r.Count("WakeUp"), 1);
         }},
        {"opaque", [](Session& r) { r.menu.Click("opacityFull"); },
         [](const Session& r) { EXPECT_EQ(r.Count("SetTransparency 0 255"), 1); }},
        {"75 %", [](Session& r) { r.menu.Click("transparent75"); },
         [](const Session& r) { EXPECT_EQ(r.Count("SetTransparency 1 64"), 1); }},
        {"single click", [](Session& r) { r.menu.Click("singleClick"); },
         [](const Session& r) { EXPECT_EQ(r.settings.clickToOpen, ClickMode::Single); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Session first(folder);
        first.Start();
        c.change(first);
        first.Write();
        const auto written = folder.Read(kPreferencesFileName);
        // Without this a change that never reached the file would pass: both sessions would simply
        // agree on the defaults.
        EXPECT_NE(written, kDefaultFile) << "the change shows in the file";

        Session second(folder);
        EXPECT_TRUE(second.Start());
        EXPECT_EQ(second.Text(), written);
        if (c.check) c.check(second);
    }
}

// Config.ini is written back in the encoding it was read in; a value Windows-1252 lacks makes
// a file of that encoding UTF-8 rather than lose the value.
TEST(Preferences, TheFileKeepsItsEncoding) {
    struct Case {
        const char* name;
        std::string mark;   // what the file begins with before its first line, then and afterwards
        std::string before; // the file after its first line
        std::string read;   // ServiceHost's value once read
        std::string set;    // its value at the write
        std::string line;   // ServiceHost's line afterwards
    };
    // The value as the program holds it once read, the same whether the file was Windows-1252 or
    // UTF-8.
    const std::string host = FromUtf8("actualités.fr");
    // The byte E9 followed by "s" is not valid UTF-8, which marks the first file as Windows-1252.
    // The file with a byte order mark stays UTF-8 and keeps the mark, though its new value would
    // fit Windows-1252. In the last case "ğ" does not fit, so the file turns to UTF-8, without
    // gaining a mark.
    const Case cases[] = {
        {"Windows1252", "", "ServiceHost=actualit\xE9s.fr\r\n", host, host,
         "ServiceHost=actualit\xE9s.fr\r\n"},
        {"Utf8", "", "ServiceHost=actualités.fr\r\n", host, host, "ServiceHost=actualités.fr\r\n"},
        {"ByteOrderMark", "\xEF\xBB\xBF", "ServiceHost=Ł\r\n", FromUtf8("Ł"), host,
         "ServiceHost=actualités.fr\r\n"},
        {"Windows1252ThatCannotHoldTheValue", "", "ServiceHost=actualit\xE9s.fr\r\n", host,
         FromUtf8("haber.tr/ğ"), "ServiceHost=haber.tr/ğ\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write(kPreferencesFileName, c.mark + kFirstLine + c.before);
        Session session(folder);
        ASSERT_TRUE(session.Start());
        EXPECT_EQ(session.service.serviceHost, c.read);
        session.service.serviceHost = c.set;
        ASSERT_TRUE(session.Write());
        const std::string file = folder.Read(kPreferencesFileName);
        // With an empty mark this also fails if the write put a byte order mark in front.
        EXPECT_TRUE(file.starts_with(c.mark + kFirstLine)) << file;
        EXPECT_NE(file.find(c.line), std::string::npos) << file;
    }
}

TEST(Preferences, OnlyTheFirstLineLeavesEverythingAsItWas) {
    TempFolder folder;
    // WinX=5 stands on the first line, which is passed over whatever it says; WinX stays 295.
    folder.Write(kPreferencesFileName, "WinX=5\r\n");
    Session run(folder);
    EXPECT_TRUE(run.Start());
    EXPECT_FALSE(run.window.storedPlacement) << "the band stays centred";
    EXPECT_EQ(run.Text(), kDefaultFile);
}

// Any line with an equals sign marks the placement as stored, even with an unknown key or a value
// that is no number. Coordinates not given then keep their defaults, 295 and 260.
TEST(Preferences, ThePlacementSwitchesAtTheFirstLineThatSplits) {
    struct Case {
        const char* lines;
        bool stored;
        Point position;
    };
    // In the second case the line beginning with the character 1A does not count, despite its
    // equals sign. In the last one WinX comes twice and the later 30 wins over -40.
    const Case cases[] = {
        {"", false, {}},
        {"no equals sign\r\n\r\n\x1AWinX=1\r\n", false, {}},
        {"Unknown=1\r\n", true, {295, 260}},
        {"WinX=abc\r\n", true, {295, 260}},
        {"WinY=10\r\n", true, {295, 10}},
        {"WinX=-40\r\nWinY=0\r\nWinX=30\r\n", true, {30, 0}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Session run(folder);
        run.Start(c.lines);
        EXPECT_EQ(run.window.storedPlacement, c.stored) << c.lines;
        // Without a stored placement the position read means nothing, so it is not compared.
        if (c.stored) {
            EXPECT_EQ(run.window.bandPosition, c.position) << c.lines;
        }
    }
}

// Neither value is replaced by the default or by the nearest one offered. Comparing the whole list
// of calls also shows that the follower runs once and no other runs with it.
TEST(Preferences, RefreshZeroAndSevenAreFollowedAsTheyAreReadAndSevenTicksNoItem) {
    TempFolder folder;
    Session stopped(folder);
    stopped.Start("Refresh=0\r\n");
    EXPECT_EQ(stopped.settings.refresh, 0);
    EXPECT_EQ(stopped.calls, Names{"RefreshChanged 0"});

    Session seven(folder);
    seven.Start("Refresh=7\r\n");
    EXPECT_EQ(seven.calls, Names{"RefreshChanged 7"}) << "at once, not at the first tick";
    EXPECT_EQ(seven.TickedIn("refreshInterval"), Names{});
}

// The reader accepts 75 for this session, but no item is ticked for it and the writer then leaves
// the line out. The next session finds no NewsLength and falls back to 0. Refresh differs: an
// interval no item offers is written and read back.
TEST(Preferences, ALengthNoItemOffersIsUsedOnceThenForgotten) {
    TempFolder folder;
    Session first(folder);
    first.Start("NewsLength=75\r\n");
    EXPECT_EQ(first.settings.newsLength, 75);
    EXPECT_EQ(first.TickedIn("newsLength"), Names{});
    first.Write();
    EXPECT_EQ(folder.Read(kPreferencesFileName).find("NewsLength="), std::string::npos);

    Session second(folder);
    second.Start();
    EXPECT_EQ(second.settings.newsLength, 0) << "the automatic length";
    EXPECT_EQ(second.TickedIn("newsLength"), Names{"cutAuto"});
}

TEST(Preferences, Transparence) {
    struct Case {
        bool available;
        const char* value;
        Names ticked;
        Names calls;
        const char* written; // the file's Transparence lines
    };
    // With blending, "2" ticks transparent25 and gives an alpha of 192, three quarters of 256.
    // Without it the value is ignored: no call is made and the file gets 1 again. "9" matches no
    // item, so it makes no call, leaves nothing ticked and writes no line.
    const Case cases[] = {
        // Ignored where the band cannot be blended: the hidden submenu keeps its tick.
        {false, "2", {"transparent20"}, {}, "Transparence=1\r\n"},
        {true, "2", {"transparent25"}, {"SetTransparency 1 192"}, "Transparence=2\r\n"},
        {true, "0", {"opacityFull"}, {"SetTransparency 0 255"}, "Transparence=0\r\n"},
        {true, "9", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.available ? "blending, " : "no blending, ") + c.value);
        TempFolder folder;
        Session run(folder, c.available);
        run.Start(std::string("Transparence=") + c.value + "\r\n");
        EXPECT_EQ(run.TickedIn("transparency"), c.ticked);
        EXPECT_EQ(run.calls, c.calls);
        const auto text = run.Text();
        const auto first = text.find("Transparence=");
        // NbClic is the next key in the file, so the text between the two is exactly the
        // Transparence lines. If there are none, the first search gives npos, the smaller position
        // is NbClic's own, and the slice is empty.
        const auto end = text.find("NbClic=");
        EXPECT_EQ(text.substr(std::min(first, end), end - std::min(first, end)), c.written);
    }
}

// 0 and 1 can both hold, each with its own line and tick, while 2 followed by 1 leaves only the
// titles. An unknown 3 leaves the default tick.
TEST(Preferences, SaveOnDiskLinesEachTickTheirItem) {
    struct Case {
        const char* lines;
        Names ticked;
        const char* written;
    };
    // The neighbouring keys in the expected text prove that exactly one SaveOnDisk line stands
    // between them.
    const Case cases[] = {
        {"SaveOnDisk=0\r\nSaveOnDisk=1\r\n",
         {"archiveNothing", "archiveTitles"},
         "SaveOnDisk=0\r\nSaveOnDisk=1\r\n"},
        {"SaveOnDisk=2\r\n", {"archivePages"}, "AlwaysOnTop=1\r\nSaveOnDisk=2\r\nAutoSleep"},
        {"SaveOnDisk=2\r\nSaveOnDisk=1\r\n", {"archiveTitles"}, "AlwaysOnTop=1\r\nSaveOnDisk=1\r\nAutoSleep"},
        {"SaveOnDisk=3\r\n", {"archiveTitles"}, "AlwaysOnTop=1\r\nSaveOnDisk=1\r\nAutoSleep"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Session run(folder);
        run.Start(c.lines);
        EXPECT_EQ(run.TickedIn("archive"), c.ticked) << c.lines;
        EXPECT_TRUE(run.calls.empty()) << "no handler runs";
        EXPECT_NE(run.Text().find(c.written), std::string::npos) << c.lines;
    }
}

// AutoSleep runs against its name: 1 switches sleep off and 0 leaves it on. SleepMode then picks
// the item.
TEST(Preferences, SleepChoiceFromItsTwoKeys) {
    struct Case {
        const char* lines;
        Names ticked;
        bool autoSleepOn;
    };
    // The order of the two keys makes no difference, and a later AutoSleep=0 cancels an earlier 1.
    // SleepMode=2 matches no item, so nothing is ticked, yet sleep stays on.
    const Case cases[] = {
        {"AutoSleep=1\r\nSleepMode=0\r\n", {"sleepOff"}, false},
        {"SleepMode=0\r\nAutoSleep=1\r\n", {"sleepOff"}, false},
        {"AutoSleep=0\r\nSleepMode=1\r\n", {"sleepInvisible"}, true},
        {"SleepMode=1\r\n", {"sleepInvisible"}, true},
        {"AutoSleep=0\r\nSleepMode=2\r\n", {}, true},
        {"AutoSleep=1\r\nAutoSleep=0\r\nSleepMode=1\r\n", {"sleepInvisible"}, true},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Session run(folder);
        run.Start(c.lines);
        EXPECT_EQ(run.TickedIn("autoSleep"), c.ticked) << c.lines;
        EXPECT_EQ(run.settings.AutoSleepOn(), c.autoSleepOn) << c.lines;
        // One WakeUp for the two keys together, and none where AutoSleep=1 is overridden further
        // down: what counts is what the lines come to, not each line as it passes.
        EXPECT_EQ(run.Count("WakeUp"), c.autoSleepOn ? 0 : 1) << c.lines;
    }
}

TEST(Preferences, KeysRunTheHandlersOfTheirItems) {
    // A follower runs even when the value equals the default, as with AlwaysOnTop=1. A switch
    // given a word reads as off, so "yes" records 0. A transition no item has, or a font size that
    // is no number, runs nothing, and NbClic has no follower at all.
    const std::pair<const char*, Names> cases[] = {
        {"Transition=2", {"TransitionChosen fade"}},
        {"Transition=4", {"TransitionChosen still"}},
        {"Transition=5", {}},
        {"NbClic=1", {}},
        {"NbClic=3", {}},
        {"AlwaysOnTop=1", {"AlwaysOnTopChanged 1"}},
        {"AlwaysOnTop=yes", {"AlwaysOnTopChanged 0"}},
        {"Titre=0", {"TitleShownChanged 0"}},
        // Font sizes read apply at once, as a click does.
        {"ZorvelFontSize=11", {"BandFontSizeChanged 11"}},
        {"ArchiveFontSize=12", {"HistoryFontSizeChanged 12"}},
        {"ArchiveFontSize=large", {}},
    };
    for (const auto& [line, calls] : cases) {
        TempFolder folder;
        Session run(folder);
        run.Start(std::string(line) + "\r\n");
        EXPECT_EQ(run.calls, calls) << line;
    }
}

// Each preference the band follows runs the same follower from its Config.ini line as from a
// click on its menu item, so a row added to the table is followed at start-up as on a click.
TEST(Preferences, EachLineRunsTheFollowerOfItsMenuItem) {
    for (const auto& row : PreferenceTable()) {
        // Left out are rows that have no line in the file, nothing to run, or no menu item to
        // click.
        if (!row.key || row.follower == Follower::None || row.control == MenuControl::None) continue;
        SCOPED_TRACE(row.key);
        TempFolder folder;
        // Never started, so its calls hold only what the click below records.
        Session clicked(folder);
        // The last item differs from the default in every submenu; a switch turns over.
        clicked.menu.Click(row.control == MenuControl::Switch ? row.name : row.values.back().name);
        // Only this row's lines are kept from the full text; the equals sign stops a key from
        // matching a longer one that begins with it. Feeding the whole text would run the other
        // rows' followers too.
        std::string lines;
        for (const auto& line : SplitLines(clicked.Text()))
            if (line.starts_with(std::string(row.key) + "=")) lines += line + "\r\n";

        // Uses the same folder, but the clicked session never writes there: everything this one
        // reads comes from the lines picked above.
        Session read(folder);
        read.Start(lines);
        EXPECT_EQ(read.calls, clicked.calls) << lines;
    }
}

TEST(Preferences, NumbersAndKeys) {
    struct Case {
        const char* line;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        int (*field)(const Session&);
        int expected;
    };
    const auto maxDisplay = [](const Session& r) { return r.settings.maxDisplay; };
    const auto client = [](const Session& r) { return r.service.client; };
    const auto refresh = [](const Session& r) { return r.settings.refresh; };
    const auto newsLength = [](const Session& r) { return r.settings.newsLength; };
    // Keys are matched without regard to case or surrounding spaces. "2.5" is cut to 2, but "12x"
    // gives 0, not 12. "abc" and an empty value leave Refresh and NewsLength at their defaults, 1
    // and 0. Of two lines with the same key the later one counts.
    const Case cases[] = {
        {"  maxdisplay = 4", maxDisplay, 4},
        {"MaxDisplay=2.5", maxDisplay, 2},
        {"Client=12x", client, 0},
        {"Client=-3", client, -3},
        {"Refresh=abc", refresh, 1},
        {"NewsLength=", newsLength, 0},
        {"Refresh=5\r\nRefresh=15", refresh, 15},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Session run(folder);
        run.Start(std::string(c.line) + "\r\n");
        EXPECT_EQ(c.field(run), c.expected) << c.line;
    }
}

// The old text must be whole and nothing left beside it, so a half-written new file may neither
// take the old one's place nor stay behind.
TEST(Preferences, AFailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    folder.Write(kPreferencesFileName, "old contents\r\n");
    Session run(folder);
    // Start comes before the limit, so that only the write meets it.
    run.Start();
    {
        // The new file cannot grow past a few bytes: the write fails, even for root.
        test::FileSizeLimit limit(8);
        // Eight bytes do not even hold the first line. The limit ends with this block, before the
        // folder is read and results are reported.
        EXPECT_FALSE(run.Write());
    }
    EXPECT_EQ(folder.Read(kPreferencesFileName), "old contents\r\n");
    EXPECT_EQ(test::LeftBeside(folder.Path() / kPreferencesFileName), std::set<std::string>{});
}

TEST(Preferences, AReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    folder.Write(kPreferencesFileName, "old contents\r\n");
    test::MakeReadOnlyBut(folder.Path(), kPreferencesFileName);
    // Root may write to a read-only folder, so as root the write would succeed and prove nothing.
    // The outcome comes back as one bool and is judged outside.
    const bool failedCleanly = test::RunUnprivileged([&] {
        Session run(folder);
        run.Start();
        return !run.Write();
    });
    EXPECT_TRUE(failedCleanly);
    EXPECT_EQ(folder.Read(kPreferencesFileName), "old contents\r\n");
    EXPECT_EQ(test::LeftBeside(folder.Path() / kPreferencesFileName), std::set<std::string>{});
}

} // namespace
} // namespace zorvel
