#include "base/Cp1252.h"
#include "config/MenuFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace zorvel {
namespace {

using test::MenuFixture;
using Names = std::vector<std::string>;

Names ChildNames(const MenuModel& model, const char* submenu) {
    Names names;
    for (auto id : model.Children(submenu ? model.Find(submenu) : kMenuRoot))
        names.push_back(model.Item(id).name);
    return names;
}

TEST(BandMenu, TreeCaptionsAndDefaultTicks) {
    const auto model = BuildBandMenu();
    EXPECT_EQ(ChildNames(model, nullptr),
              (Names{"configuration", "separatorAboveHistory", "history", "refresh", "separatorAboveAbout",
                     "about", "help", "separatorAboveQuit", "quit", "minimise"}));
    EXPECT_EQ(
        ChildNames(model, "configuration"),
        (Names{"effects", "transparency", "autoSleep", "clickMode", "showTitle", "alwaysOnTop", "reserveEdge",
               "notifications", "archive", "refreshInterval", "maxDisplay", "bandFontSize", "historyFontSize",
               "newsLength", "startWithSession", "updateScript", "importFeeds", "repairPages", "addPage"}));
    EXPECT_EQ(ChildNames(model, "effects"),
              (Names{"scroll", "fade", "telex", "still", "separatorAboveActiveWindow", "activeWindow"}));

    // Windows-1252 bytes, mnemonics kept.
    const std::pair<const char*, const char*> captions[] = {
        {"about", "À &propos..."},
        {"quit", "&Quitter"},
        {"minimise", "&Minimiser"},
        {"addPage", "Ajouter une page…"},
        {"importFeeds", "Importer des flux (OPML)…"},
        {"notifications", "&Notifications"},
        {"reserveEdge", "Réserver le bord de l'écran"},
        {"startWithSession", "Démarrer avec la session"},
        {"sleepOff", "Désactivé"},
        {"activeWindow", "&Affichage fenêtre active"},
        {"still", "Aucune"},
        {"cutAt70", "70 caractères"},
        {"refreshInterval", "Vérifier les nouvelles dépêches toutes les..."},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(model.Item(name).caption, caption) << name;
    EXPECT_EQ(model.Item("repairPages").caption, FromUtf8("Réparer les pages…"));

    Names ticked, hidden;
    for (MenuItemId id = 0; id < model.Count(); ++id) {
        if (model.Item(id).checked) ticked.push_back(model.Item(id).name);
        if (!model.Item(id).visible) hidden.push_back(model.Item(id).name);
    }
    EXPECT_EQ(ticked, (Names{"scroll", "transparent20", "sleepTransparent", "doubleClick", "showTitle",
                             "alwaysOnTop", "archiveTitles"}));
    EXPECT_EQ(hidden, Names{"showTitle"});
}

TEST(BandMenu, TagHandlersSetTheirSettingAndTickOnlyTheChosenItem) {
    struct Case {
        const char* before;
        const char* item;
        const char* submenu;
        std::function<void(const MenuFixture&)> check;
    };
    const Case cases[] = {
        {"refreshEvery10", "refreshEvery120", "refreshInterval",
         [](const MenuFixture& f) {
             EXPECT_EQ(f.settings.refresh, 120);
             EXPECT_EQ(f.Count("RefreshChanged 120"), 1);
         }},
        {"refreshEvery1", "refreshEvery1440", "refreshInterval",
         [](const MenuFixture& f) { EXPECT_EQ(f.Count("RefreshChanged 1440"), 1); }},
        {"show2Times", "showAlways", "maxDisplay",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.maxDisplay, 0); }},
        {"show2Times", "show4Times", "maxDisplay",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.maxDisplay, 4); }},
        {"bandFont8", "bandFont11", "bandFontSize",
         [](const MenuFixture& f) { EXPECT_EQ(f.Count("BandFontSizeChanged 11"), 1); }},
        {"historyFont8", "historyFont12", "historyFontSize",
         [](const MenuFixture& f) { EXPECT_EQ(f.Count("HistoryFontSizeChanged 12"), 1); }},
        {"cutAuto", "neverCut", "newsLength",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.newsLength, -1); }},
        {"cutAt50", "cutAuto", "newsLength",
         [](const MenuFixture& f) { EXPECT_EQ(f.settings.newsLength, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        MenuFixture f;
        f.menu.Click(c.before);
        f.calls.clear();
        f.menu.Click(c.item);
        EXPECT_EQ(f.TickedIn(c.submenu), Names{c.item});
        c.check(f);
        // Choosing the ticked item again keeps it ticked.
        f.menu.Click(c.item);
        EXPECT_EQ(f.TickedIn(c.submenu), Names{c.item});
    }
}

TEST(BandMenu, RadioGroupsAndChecks) {
    struct Case {
        Names clicks;
        const char* submenu;
        Names ticked;
    };
    const Case cases[] = {
        // "&Aucun" is a group of its own: two SaveOnDisk ticks at once.
        {{"archiveNothing"}, "archive", {"archiveNothing", "archiveTitles"}},
        {{"archiveNothing", "archivePages"}, "archive", {"archiveNothing", "archivePages"}},
        {{"archivePages", "archiveTitles"}, "archive", {"archiveTitles"}},
        {{"fade"}, "effects", {"fade"}},
        // The active-window item is a check item beside the effects, whatever its group number.
        {{"activeWindow"}, "effects", {"scroll", "activeWindow"}},
        {{"activeWindow", "telex", "activeWindow"}, "effects", {"telex"}},
        {{"telex", "still"}, "effects", {"still"}},
        {{"transparent75"}, "transparency", {"transparent75"}},
        {{"singleClick"}, "clickMode", {"singleClick"}},
        {{"sleepOff"}, "autoSleep", {"sleepOff"}},
        {{"alwaysOnTop"}, "configuration", {"showTitle"}},
        {{"alwaysOnTop", "alwaysOnTop"}, "configuration", {"showTitle", "alwaysOnTop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks.back());
        MenuFixture f;
        for (const auto& item : c.clicks)
            f.menu.Click(item);
        EXPECT_EQ(f.TickedIn(c.submenu), c.ticked);
    }
}

TEST(BandMenu, CommandsOfOtherPartsRunOnceAfterTheTick) {
    const std::pair<const char*, const char*> cases[] = {
        {"quit", "Quit"},
        {"minimise", "Minimise"},
        {"history", "ShowHistory"},
        {"refresh", "RefreshNow"},
        {"about", "About"},
        {"help", "Help"},
        {"updateScript", "UpdateScript"},
        {"addPage", "AddPage"},
        {"importFeeds", "ImportFeeds"},
        {"repairPages", "RepairPages"},
        {"scroll", "TransitionChosen scroll"},
        {"fade", "TransitionChosen fade"},
        {"telex", "TransitionChosen telex"},
        {"still", "TransitionChosen still"},
        {"activeWindow", "ActiveWindowChanged"},
        // The band reads the click mode from the settings when it is clicked.
        {"singleClick", nullptr},
        {"doubleClick", nullptr},
        {"alwaysOnTop", "AlwaysOnTopChanged 0"},
        {"reserveEdge", "ReserveEdgeChanged 1"},
        {"opacityFull", "SetTransparency 0 255"},
        {"transparent20", "SetTransparency 1 210"},
        {"transparent25", "SetTransparency 1 192"},
        {"transparent50", "SetTransparency 1 128"},
        {"transparent75", "SetTransparency 1 64"},
        {"archivePages", nullptr},
    };
    for (const auto& [item, call] : cases) {
        MenuFixture f;
        f.menu.Click(item);
        EXPECT_EQ(f.calls, call ? Names{call} : Names{}) << item;
    }
}

TEST(BandMenu, SleepSwitchFollowsDesactive) {
    MenuFixture f;
    f.menu.Click("sleepOff");
    EXPECT_FALSE(f.settings.AutoSleepOn());
    EXPECT_EQ(f.calls, Names{"WakeUp"}) << "switching the sleep off wakes the band at once";

    f.calls.clear();
    f.menu.Click("sleepTransparent");
    EXPECT_TRUE(f.settings.AutoSleepOn());
    EXPECT_TRUE(f.calls.empty());

    // A sleep switched off from elsewhere wakes the band when its submenu opens, and only then.
    f.settings.sleep = SleepMode::Off;
    f.menu.SubmenuOpening(f.menu.Find("effects"));
    EXPECT_TRUE(f.calls.empty());
    f.menu.SubmenuOpening(f.menu.Find("autoSleep"));
    EXPECT_EQ(f.calls, Names{"WakeUp"});
}

TEST(BandMenu, StartupAdjustsToTransparency) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "blending available" : "no blending");
        MenuFixture f(false);
        f.platform.canBlend = available;
        f.settings.sleep = SleepMode::Off;
        f.menu.AdjustToTransparency(f.platform.CanBlendWindows());
        EXPECT_EQ(f.menu.Model().Item("transparency").visible, available);
        EXPECT_EQ(f.menu.Model().Item("sleepTransparent").visible, available);
        EXPECT_EQ(f.TickedIn("autoSleep"), Names{available ? "sleepTransparent" : "sleepInvisible"});
        EXPECT_TRUE(f.settings.AutoSleepOn());
        // Opaque as by "Aucune", but the hidden submenu keeps its own tick for the next write.
        EXPECT_EQ(f.Count("SetTransparency 0 255"), available ? 0 : 1);
        EXPECT_EQ(f.TickedIn("transparency"), Names{"transparent20"});
    }
}

TEST(BandMenu, StartupTicksTheValuesInForce) {
    MenuFixture f;
    f.ShowSettings();
    EXPECT_EQ(f.TickedIn("refreshInterval"), Names{"refreshEvery1"});
    EXPECT_EQ(f.TickedIn("maxDisplay"), Names{"show2Times"});
    EXPECT_EQ(f.TickedIn("bandFontSize"), Names{"bandFont8"});
    EXPECT_EQ(f.TickedIn("historyFontSize"), Names{"historyFont8"});
    EXPECT_EQ(f.TickedIn("newsLength"), Names{"cutAuto"});

    // Values no item offers tick nothing in their submenu.
    MenuFixture g;
    g.settings.refresh = 7;
    g.settings.newsLength = 75;
    g.settings.bandFontSize = 10;
    g.settings.historyFontSize = 9;
    g.ShowSettings();
    EXPECT_EQ(g.TickedIn("refreshInterval"), Names{});
    EXPECT_EQ(g.TickedIn("newsLength"), Names{});
    EXPECT_EQ(g.TickedIn("bandFontSize"), Names{"bandFont10"});
    EXPECT_EQ(g.TickedIn("historyFontSize"), Names{});
}

// The letter after a lone "&", folded to lower case (Windows-1252 capitals too); 0 for none.
char Mnemonic(const std::string& caption) {
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        const auto letter = static_cast<unsigned char>(caption[at + 1]);
        if (letter == '&') {
            ++at;
            continue;
        }
        const bool capital =
            (letter >= 'A' && letter <= 'Z') || (letter >= 0xC0 && letter <= 0xDE && letter != 0xD7);
        return static_cast<char>(capital ? letter + 0x20 : letter);
    }
    return 0;
}

// Within one menu the keyboard reaches each item by its own letter: two items with the same
// letter would need the key twice, and the second press never runs the first item.
TEST(BandMenu, NoTwoItemsOfOneMenuShareAMnemonic) {
    const auto model = BuildBandMenu();
    std::vector<MenuItemId> menus{kMenuRoot};
    for (MenuItemId id = 0; id < model.Count(); ++id)
        if (model.Item(id).kind == MenuItemKind::Submenu) menus.push_back(id);
    for (auto menu : menus) {
        std::map<char, std::string> taken;
        for (auto id : model.Children(menu)) {
            const auto& item = model.Item(id);
            const char letter = Mnemonic(item.caption);
            if (letter == 0) continue;
            const auto [at, fresh] = taken.emplace(letter, item.name);
            EXPECT_TRUE(fresh) << item.name << " and " << at->second << " share '" << letter << "'";
        }
    }
}

} // namespace
} // namespace zorvel
