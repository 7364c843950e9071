/*
 * Drives the band menu through a fixture whose platform, settings and outside calls can be
 * inspected without a real window. Clicks go through the menu, which writes the setting, moves the
 * ticks and then hands the rest on as a call that the fixture records as text. Tests that count
 * calls therefore depend on what was recorded before, and some clear the list between clicks. The
 * remaining tests cover the two start-up steps, fitting the menu to the platform's blending and
 * ticking the values in force, and the conversion from minutes to timer milliseconds.
 */
#include "config/MenuFixture.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using test::MenuFixture;
using Names = std::vector<std::string>;

// A null submenu lists the top level. The names come back in menu order, so comparing them with a
// fixed list checks the order of the items as well as their presence.
Names ChildNames(const MenuModel& model, const char* submenu) {
    Names names;
    for (auto id : model.Children(submenu ? model.Find(submenu) : kMenuRoot))
        names.push_back(model.Item(id).Name);
    return names;
}

TEST(BandMenu, TreeCaptionsAndDefaultTicks) {
    const auto model = BuildBandMenu();
    EXPECT_EQ(ChildNames(model, nullptr), (Names{"Configuration1", "N4", "MNU_Archive", "MNU_Refresh", "N1",
                                                 "MNU_About", "MNU_Aide", "N2", "MNU_Exit", "MNU_Quitter"}));
    EXPECT_EQ(ChildNames(model, "Configuration1"),
              (Names{"MNU_Effets", "MNU_Trans", "MNU_AutoSleep", "MNU_TypeClic", "MNU_Title", "MNU_Visible",
                     "MNU_SaveOnDiskMain", "MNU_RefreshInterval", "MNU_MaxDisplay", "MNU_ZorvelFontSize",
                     "MNU_ArchiveFontSize", "MNU_NewsLength", "MNU_UpdateZorvelIni"}));

    // Windows-1252 bytes, mnemonics kept.
    const std::pair<const char*, const char*> captions[] = {
        {"MNU_About", "\xC0 &propos..."},
        {"MNU_Exit", "&Quitter"},
        {"MNU_Quitter", "&Minimiser"},
        {"MNU_NoSleep", "D\xE9sactiv\xE9"},
        {"MNU_ActiveWindow", "&Affichage fen\xEAtre active"},
        {"N70caractres1", "70 caract\xE8res"},
        {"MNU_RefreshInterval", "V\xE9rifier les nouvelles d\xE9p\xEA"
                                "ches toutes les..."},
    };
    // The refresh caption is written as two literals because a hex escape takes in every hex digit
    // that follows: without the break, \xEA would swallow the c of "ches".
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(model.Item(name).Caption, caption) << name;

    Names ticked, hidden;
    // Ids run from 0 to Count() - 1 without gaps, so this walk reaches nested items too and
    // collects both lists in id order.
    for (MenuItemId id = 0; id < model.Count(); ++id) {
        if (model.Item(id).Checked) ticked.push_back(model.Item(id).Name);
        if (!model.Item(id).Visible) hidden.push_back(model.Item(id).Name);
    }
    EXPECT_EQ(ticked, (Names{"MNU_Scroll", "MNU_Trans20", "MNU_SleepTrans", "MNU_DoubleClic", "MNU_Title",
                             "MNU_Visible", "MNU_SaveOnDisk"}));
    // MNU_Title is hidden yet ticked, which is why it also turns up among the ticks of
    // Configuration1 further down.
    EXPECT_EQ(hidden, Names{"MNU_Title"});
}

// Each case first clicks another item of the same submenu, so that the tested click has an old
// tick to remove. Item names are no guide to the values: N111 hands on 11, but N102 hands on 12.
TEST(SettingsMenu, TagHandlersSetTheirSettingAndTickOnlyTheChosenItem) {
    struct Case {
        const char* before;
        const char* item;
        const char* submenu;
        std::function<void(const MenuFixture&)> check;
    };
    const Case cases[] = {
        {"N10minutes1", "N2heures1", "MNU_RefreshInterval",
         [](const MenuFixture& f) {
             EXPECT_EQ(f.settings.Refresh, 120);
             // The setting is in minutes and the timer in milliseconds: 120 * 60000 = 7200000.
             EXPECT_EQ(f.refresher->Interval(), 7200000);
         }},
        {"minutes1", "jours1", "MNU_RefreshInterval",
         [](const MenuFixture& f) { EXPECT_EQ(f.refresher->Interval(), 86400000); }},
        {"N2fois1", "enboucle1", "MNU_MaxDisplay",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.MaxDisplay, 0); }},
        {"N2fois1", "N4fois1", "MNU_MaxDisplay",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.MaxDisplay, 4); }},
        {"N81", "N111", "MNU_ZorvelFontSize",
         [](const MenuFixture& f) { EXPECT_EQ(f.Count("BandFontSizeChanged 11"), 1); }},
        {"N82", "N102", "MNU_ArchiveFontSize",
         [](const MenuFixture& f) { EXPECT_EQ(f.Count("HistoryFontSizeChanged 12"), 1); }},
        {"MNU_auto", "Nepastronquer1", "MNU_NewsLength",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.NewsLength, -1); }},
        {"N501", "MNU_auto", "MNU_NewsLength",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.NewsLength, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        MenuFixture f;
        f.menu.Click(c.before);
        // The first click may record a call of its own; without clearing it, the counts in the
        // checks would cover two choices.
        f.calls.clear();
        f.menu.Click(c.item);
        EXPECT_EQ(f.TickedIn(c.submenu), Names{c.item});
        // Runs before the repeated click below, because the font size checks expect exactly one
        // call.
        c.check(f);
        // Choosing the ticked item again keeps it ticked.
        f.menu.Click(c.item);
        EXPECT_EQ(f.TickedIn(c.submenu), Names{c.item});
    }
}

// Tells a kept countdown from a restarted one by when the cycle falls. The same ten minutes are
// chosen again at minute 5, and the cycle still comes at minute 10; a restart would have put it
// off to minute 15.
TEST(SettingsMenu, RefresherRestartsOnlyWhenTheIntervalChanges) {
    MenuFixture f;
    f.menu.Click("N10minutes1");
    f.platform.Advance(5 * 60000);
    f.menu.Click("N10minutes1");
    f.platform.Advance(5 * 60000);
    EXPECT_EQ(f.cycles, 1) << "the same interval chosen again leaves the countdown running";

    // Puts the new countdown two minutes into the old one, so that the two cannot be confused. The
    // next cycle is due 120 minutes after the click, and the last millisecond is advanced on its
    // own to pin that moment.
    f.platform.Advance(2 * 60000);
    f.menu.Click("N2heures1");
    f.platform.Advance(120 * 60000 - 1);
    EXPECT_EQ(f.cycles, 1);
    f.platform.Advance(1);
    EXPECT_EQ(f.cycles, 2) << "a new interval counts from the moment of the choice";
}

// The clicks start from the default ticks, so an expected list also holds defaults that the clicks
// leave alone: MNU_ActiveWindow alone gives MNU_Scroll and MNU_ActiveWindow. Radio items replace
// the tick of their group, while check items flip, so two clicks on MNU_Visible bring its tick
// back.
TEST(SettingsMenu, RadioGroupsAndChecks) {
    struct Case {
        Names clicks;
        const char* submenu;
        Names ticked;
    };
    const Case cases[] = {
        // "&Aucun" is a group of its own: two SaveOnDisk ticks at once.
        {{"MNU_SaveNothingDisk"}, "MNU_SaveOnDiskMain", {"MNU_SaveNothingDisk", "MNU_SaveOnDisk"}},
        {{"MNU_SaveNothingDisk", "MNU_SaveAllOnDisk"},
         "MNU_SaveOnDiskMain",
         {"MNU_SaveNothingDisk", "MNU_SaveAllOnDisk"}},
        {{"MNU_SaveAllOnDisk", "MNU_SaveOnDisk"}, "MNU_SaveOnDiskMain", {"MNU_SaveOnDisk"}},
        {{"MNU_Fade"}, "MNU_Effets", {"MNU_Fade"}},
        // The active-window item is a check item beside the effects, whatever its group number.
        {{"MNU_ActiveWindow"}, "MNU_Effets", {"MNU_Scroll", "MNU_ActiveWindow"}},
        {{"MNU_ActiveWindow", "MNU_Telex", "MNU_ActiveWindow"}, "MNU_Effets", {"MNU_Telex"}},
        {{"MNU_Trans75"}, "MNU_Trans", {"MNU_Trans75"}},
        {{"MNU_SimpleClic"}, "MNU_TypeClic", {"MNU_SimpleClic"}},
        {{"MNU_NoSleep"}, "MNU_AutoSleep", {"MNU_NoSleep"}},
        {{"MNU_Visible"}, "Configuration1", {"MNU_Title"}},
        {{"MNU_Visible", "MNU_Visible"}, "Configuration1", {"MNU_Title", "MNU_Visible"}},
    };
    for (const auto& c : cases) {
        // Names the last click only, so cases ending on the same item share a trace text.
        SCOPED_TRACE(c.clicks.back());
        MenuFixture f;
        for (const auto& item : c.clicks)
            f.menu.Click(item);
        EXPECT_EQ(f.TickedIn(c.submenu), c.ticked);
    }
}

TEST(SettingsMenu, CommandsOfOtherPartsRunOnceAfterTheTick) {
    // A null call means the click must record nothing. In the SetTransparency texts the first
    // number tells whether the band is blended and the second is its opacity out of 255, so
    // MNU_Trans50 gives 128 and the opaque choice 255 with blending off.
    const std::pair<const char*, const char*> cases[] = {
        {"MNU_Exit", "Quit"},
        {"MNU_Quitter", "Minimise"},
        {"MNU_Archive", "ShowHistory"},
        {"MNU_Refresh", "Refresh"},
        {"MNU_About", "About"},
        {"MNU_Aide", "Help"},
        {"MNU_UpdateZorvelIni", "UpdateScript"},
        {"MNU_Scroll", "TransitionChosen Scroll"},
        {"MNU_Fade", "TransitionChosen Fade"},
        {"MNU_Telex", "TransitionChosen Telex"},
        {"MNU_ActiveWindow", "ActiveWindowChanged"},
        // The band reads the click mode from the settings when it is clicked.
        {"MNU_SimpleClic", nullptr},
        {"MNU_DoubleClic", nullptr},
        {"MNU_Visible", "AlwaysOnTopChanged 0"},
        {"MNU_Trans0", "SetTransparency 0 255"},
        {"MNU_Trans20", "SetTransparency 1 210"},
        {"MNU_Trans25", "SetTransparency 1 192"},
        {"MNU_Trans50", "SetTransparency 1 128"},
        {"MNU_Trans75", "SetTransparency 1 64"},
        {"MNU_SaveAllOnDisk", nullptr},
    };
    for (const auto& [item, call] : cases) {
        MenuFixture f;
        f.menu.Click(item);
        // Comparing the whole list catches a missing call, a doubled one and an unexpected extra
        // one alike.
        EXPECT_EQ(f.calls, call ? Names{call} : Names{}) << item;
    }
}

TEST(SettingsMenu, SleepSwitchFollowsDesactive) {
    MenuFixture f;
    f.menu.Click("MNU_NoSleep");
    EXPECT_FALSE(f.settings.AutoSleepOn());
    EXPECT_EQ(f.calls, Names{"WakeUp"}) << "switching the sleep off wakes the band at once";

    f.calls.clear();
    f.menu.Click("MNU_SleepTrans");
    EXPECT_TRUE(f.settings.AutoSleepOn());
    EXPECT_TRUE(f.calls.empty());

    // A sleep switched off from elsewhere wakes the band when its submenu opens, and only then.
    f.settings.Sleep = SleepMode::Off;
    // The first submenu opened is an unrelated one, which shows that the wake-up is tied to
    // MNU_AutoSleep and not to opening the menu in general.
    f.menu.SubmenuOpening(f.menu.Find("MNU_Effets"));
    EXPECT_TRUE(f.calls.empty());
    f.menu.SubmenuOpening(f.menu.Find("MNU_AutoSleep"));
    EXPECT_EQ(f.calls, Names{"WakeUp"});
}

TEST(SettingsMenu, StartupAdjustsToTransparency) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "blending available" : "no blending");
        MenuFixture f(false);
        // Has to be set before the adjustment below, which is handed the platform's answer as an
        // argument.
        f.platform.canBlend = available;
        f.settings.Sleep = SleepMode::Off;
        f.menu.AdjustToTransparency(f.platform.CanBlendWindows());
        EXPECT_EQ(f.menu.Model().Item("MNU_Trans").Visible, available);
        EXPECT_EQ(f.menu.Model().Item("MNU_SleepTrans").Visible, available);
        // The sleep was set to off above, so the adjustment itself switches it on. It picks the
        // transparent look where windows can be blended and the invisible one where they cannot,
        // since MNU_SleepTrans is hidden there.
        EXPECT_EQ(f.TickedIn("MNU_AutoSleep"), Names{available ? "MNU_SleepTrans" : "MNU_SleepInvisible"});
        EXPECT_TRUE(f.settings.AutoSleepOn());
        // Opaque as by "Aucune", but the hidden submenu keeps its own tick for the next write.
        EXPECT_EQ(f.Count("SetTransparency 0 255"), available ? 0 : 1);
        EXPECT_EQ(f.TickedIn("MNU_Trans"), Names{"MNU_Trans20"});
    }
}

// The menu as built has no tick in these five submenus, so the ticks found here come from showing
// the settings.
TEST(SettingsMenu, StartupTicksTheValuesInForce) {
    MenuFixture f;
    f.ShowSettings();
    EXPECT_EQ(f.TickedIn("MNU_RefreshInterval"), Names{"minutes1"});
    EXPECT_EQ(f.TickedIn("MNU_MaxDisplay"), Names{"N2fois1"});
    EXPECT_EQ(f.TickedIn("MNU_ZorvelFontSize"), Names{"N81"});
    EXPECT_EQ(f.TickedIn("MNU_ArchiveFontSize"), Names{"N82"});
    EXPECT_EQ(f.TickedIn("MNU_NewsLength"), Names{"MNU_auto"});

    // Values no item offers tick nothing in their submenu.
    MenuFixture g;
    // The values must be in place before ShowSettings. Of the four only the band size 10 has an
    // item, N101; the other three submenus end without a tick instead of taking the nearest value.
    g.settings.Refresh = 7;
    g.settings.NewsLength = 75;
    g.settings.BandFontSize = 10;
    g.settings.HistoryFontSize = 9;
    g.ShowSettings();
    EXPECT_EQ(g.TickedIn("MNU_RefreshInterval"), Names{});
    EXPECT_EQ(g.TickedIn("MNU_NewsLength"), Names{});
    EXPECT_EQ(g.TickedIn("MNU_ZorvelFontSize"), Names{"N101"});
    EXPECT_EQ(g.TickedIn("MNU_ArchiveFontSize"), Names{});
}

// Minutes become milliseconds within the range of an int. 1440 minutes give 86400000, while
// 1000000 would give 60000000000 and is held at the int maximum; the largest value that still fits
// is 35791 minutes. Zero and negative minutes both give 0.
TEST(SettingsMenu, RefreshIntervalFitsATimer) {
    EXPECT_EQ(RefreshIntervalMs(1440), 86400000);
    EXPECT_EQ(RefreshIntervalMs(0), 0);
    EXPECT_EQ(RefreshIntervalMs(-3), 0);
    EXPECT_EQ(RefreshIntervalMs(1000000), std::numeric_limits<int>::max());
}

} // namespace
} // namespace zorvel
