#include "app/AppFixture.h"
#include "base/Cp1252.h"

#include <algorithm>

namespace zorvel {
namespace {

using Calls = std::vector<std::string>;
using Icons = std::vector<TrayIconData>;
using test::Lamp;

class Tray : public test::AppFixture {};

// A red lamp whose tip names the failed pages (UTF-8 here).
TrayIconData RedWithTip(const char* tip) {
    return {FromUtf8(tip), TrayState::Red};
}

TEST_F(Tray, OneIconWithTheTipWhosePictureFollowsTheFirstCycle) {
    Icons whileWaiting;
    pageHttp.answers[kFront].whileWaiting = [&] { whileWaiting = TrayShown(); };
    Start();
    // Added before the band is shown, without a picture until the cycle starts.
    EXPECT_EQ(platform.tray.calls, (Calls{"add", "modify 1", "modify 2"}));
    EXPECT_EQ(whileWaiting, Icons{Lamp(TrayState::Green)});
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

TEST_F(Tray, ARedLampStaysUntilTheNextCycleStarts) {
    // Two pages: the first fails, the second answers.
    folder.Write("Zorvel.ini", Script() + "SEARCHTYPE=2\r\nSEARCHURL=down/\r\n" + Section("a"));
    pageHttp.answers["http://down/"].fails = true;
    auto& app = Start();
    EXPECT_EQ(TrayShown(),
              Icons{RedWithTip("Zorvel — 1 page en échec : down/ (statut 404 « page introuvable »)")})
        << "one failed request makes the cycle red";
    EXPECT_EQ(app.Lamp().State(), TrayState::Red);

    Icons whileWaiting;
    pageHttp.answers["http://down/"] = {"<h2 class=\"a\">back</h2>"};
    pageHttp.answers[kFront].whileWaiting = [&] { whileWaiting = TrayShown(); };
    app.RunFetchCycle();
    EXPECT_EQ(whileWaiting, Icons{Lamp(TrayState::Green)});
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

TEST_F(Tray, TheIconComesBackWithItsPictureWhenTheTrayHostRestarts) {
    pageHttp.answers[kFront].fails = true;
    Start();
    platform.tray.StopHost();
    EXPECT_EQ(TrayShown(), Icons{});
    platform.tray.StartHost();
    EXPECT_EQ(TrayShown(),
              Icons{RedWithTip("Zorvel — 1 page en échec : site/news/ (statut 404 « page introuvable »)")});
}

TEST_F(Tray, TheTipNamesTheFailedPagesWithoutPasswordsUntilTheyWorkAgain) {
    folder.Write("Zorvel.ini", Script() + "SEARCHTYPE=2\r\nSEARCHURL=moi:secret@down/\r\n" + Section("a") +
                                   "SEARCHTYPE=2\r\nSEARCHURL=gone/x\r\n" + Section("b"));
    pageHttp.answers["http://moi:secret@down/"].fails = true;
    // Nothing answers at gone/x.
    auto& app = Start();
    EXPECT_EQ(TrayShown(), Icons{RedWithTip("Zorvel — 2 pages en échec : down/ (statut 404 « page "
                                            "introuvable »), gone/x (connexion refusée)")});

    // One comes back: the tip names only the other.
    pageHttp.answers["http://moi:secret@down/"] = {"<h2 class=\"a\">back</h2>"};
    app.RunFetchCycle();
    EXPECT_EQ(TrayShown(), Icons{RedWithTip("Zorvel — 1 page en échec : gone/x (connexion refusée)")});

    pageHttp.answers["http://gone/x"] = {"<h2 class=\"b\">back</h2>"};
    app.RunFetchCycle();
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

TEST_F(Tray, WithoutATrayHostTheBandRunsAllTheSame) {
    platform.tray.StopHost();
    auto& app = Start();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(app.History().Rows().Count(), 2u);
    EXPECT_EQ(TrayShown(), Icons{});
    // A host that appears later shows the icon as it stands.
    platform.tray.StartHost();
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

// What the always-on-top command does around the change of the band's window, on and off.
TEST_F(Tray, RemovingAndAddingAgainLeavesExactlyOneIcon) {
    auto& app = Start();
    for (int switching = 0; switching < 2; ++switching) {
        app.Tray().Remove();
        app.Tray().Add();
    }
    app.Tray().Add();
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

TEST_F(Tray, DoubleClickShowsTheHiddenBandAndTheHistory) {
    auto& app = Start();
    app.HideBand();
    EXPECT_FALSE(platform.band.visible);
    EXPECT_EQ(TrayShown().size(), 1u) << "the icon is the way back";
    platform.tray.DoubleClick();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_TRUE(platform.history.visible);
    const auto front = std::find(platform.trace.begin(), platform.trace.end(), "band to front");
    EXPECT_NE(front, platform.trace.end());
}

TEST_F(Tray, RightClickShowsTheBandThenOpensTheMenuAtTheCursor) {
    auto& app = Start();
    app.HideBand();
    platform.cursor = {1000, 12};
    platform.tray.RightButtonDown();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(TrayMenu().Popups(), std::vector<Point>{(Point{1000, 12})});
    EXPECT_TRUE(app.Shell().menuOpen);
    TrayMenu().Dismiss();
    EXPECT_FALSE(app.Shell().menuOpen);
}

TEST_F(Tray, AHostThatDrawsTheMenuItselfHasTheTrayMenuAndTheBandShownFirst) {
    auto& app = Start();
    app.HideBand();
    platform.trace.clear();
    EXPECT_EQ(platform.tray.HostOpensMenu(), &TrayMenu());
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band to front"), 1);
    EXPECT_EQ(TrayMenu().Popups(), std::vector<Point>{}) << "the host draws the menu, not the program";
}

TEST_F(Tray, TheTrayMenuInItsOrderWithItsDefault) {
    auto& app = Start();
    const auto& menu = app.Tray().Menu();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"help", "A&ide"},
        {"hide", FromUtf8("&Cacher la fenêtre")},
        {"show", FromUtf8("&Afficher la fenêtre")},
        {"refresh", FromUtf8("&Réactualiser les informations")},
        {"repairPages", FromUtf8("Réparer les pages…")},
        {"history", FromUtf8("Historique des &dépêches")},
        {"quit", "&Quitter"},
    };
    ASSERT_EQ(menu.Count(), static_cast<int>(expected.size()));
    for (MenuItemId id = 0; id < menu.Count(); ++id) {
        EXPECT_EQ(menu.Item(id).name, expected[id].first);
        EXPECT_EQ(menu.Item(id).caption, expected[id].second);
        EXPECT_EQ(menu.Item(id).isDefault, expected[id].first == "history") << expected[id].first;
    }
}

TEST_F(Tray, TrayMenuCommands) {
    auto& app = Start();
    TrayMenu().Choose("hide");
    EXPECT_FALSE(platform.band.visible);
    EXPECT_EQ(TrayShown().size(), 1u);

    TrayMenu().Choose("show");
    EXPECT_TRUE(platform.band.visible);
    EXPECT_TRUE(platform.FindTimer("effect")->Enabled()) << "the band's show handler ran";

    TrayMenu().Choose("history");
    EXPECT_TRUE(platform.history.visible);

    const auto requests = pageHttp.requests.size();
    TrayMenu().Choose("refresh");
    EXPECT_EQ(pageHttp.requests.size(), requests + 1);

    TrayMenu().Choose("quit");
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_TRUE(platform.processEnded);
    EXPECT_EQ(TrayShown(), Icons{});
    EXPECT_EQ(folder.Read("Config.ini").rfind("NE PAS MODIFIER !", 0), 0u);
    platform.tray.StartHost();
    EXPECT_EQ(TrayShown(), Icons{}) << "no icon comes back after the shutdown";
}

TEST_F(Tray, TheBandMenusMinimiseHidesTheBandAndLeavesTheIcon) {
    Start();
    BandMenu().Choose("minimise");
    EXPECT_FALSE(platform.band.visible);
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

// The tray and the refresh command act while the cycle waits for a page.
TEST_F(Tray, ClicksWhileACycleWaits) {
    auto& app = Start();
    app.HideBand();
    pageHttp.answers[kFront].whileWaiting = [&] {
        platform.tray.RightButtonDown();
        TrayMenu().Choose("refresh");
    };
    const auto requests = pageHttp.requests.size();
    app.RunFetchCycle();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(pageHttp.requests.size(), requests + 1) << "no second cycle while one runs";
    EXPECT_EQ(TrayShown(), Icons{Lamp(TrayState::Blue)});
}

TEST_F(Tray, QuitFromTheTrayMenuWhileAPageWaits) {
    auto& app = Start();
    pageHttp.answers[kFront].whileWaiting = [&] {
        platform.tray.RightButtonDown();
        TrayMenu().Choose("quit");
    };
    app.RunFetchCycle();
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_EQ(TrayShown(), Icons{});
    const auto& calls = platform.tray.calls;
    EXPECT_EQ(calls.back(), "remove") << "the cycle leaves the removed icon alone";
    EXPECT_EQ(folder.Read("Config.ini").rfind("NE PAS MODIFIER !", 0), 0u);
}

} // namespace
} // namespace zorvel
