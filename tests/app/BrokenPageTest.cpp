#include "app/AppFixture.h"
#include "base/Cp1252.h"
#include "history/DiskArchive.h"

#include <set>

namespace zorvel {
namespace {

// A front page whose markup no longer holds the script's markers.
constexpr const char* kRedesigned = "<h3 class=\"a\">Premier</h3><a href='/a/1.html'>";

class BrokenPage : public test::AppFixture {
protected:
    // What the band shows over a whole pass of its rotation and a bit more.
    std::set<std::string> BandShowsOverAPass(Application& app) {
        std::set<std::string> shown;
        for (int step = 0; step < 6; ++step) {
            app.Display().NextHeadline();
            shown.insert(app.Band().shownHeadline);
        }
        return shown;
    }
    void Break() { pageHttp.answers[kFront] = {kRedesigned}; }
    void WithNotices() {
        folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nNotifications=1\r\n");
    }
};

TEST_F(BrokenPage, IsToldInTheTrayAndNeverHandedOnAsNews) {
    auto& app = Start();
    const auto index = folder.Read(kArchiveFileName);
    Break();
    app.RunFetchCycle();
    EXPECT_EQ(app.History().Rows().Count(), 2u) << "no history row for the error";
    EXPECT_EQ(folder.Read(kArchiveFileName), index) << "no archive line for the error";
    EXPECT_EQ(TrayShown(), (std::vector<TrayIconData>{
                               {FromUtf8("Zorvel — 1 page en échec : site/news/ (marqueurs introuvables)"),
                                TrayState::Red}}));
    // The error stays the entry's value, for what reads the board, but the band never shows it.
    EXPECT_EQ(app.Cycle().Board().At(1).Text, FromUtf8("Chaîne de caractères non trouvée !"));
    EXPECT_TRUE(app.Cycle().Board().At(1).Failed);
    for (const auto& shown : BandShowsOverAPass(app))
        EXPECT_EQ(shown.find("non trouv"), std::string::npos) << shown;

    // The page mended, the same headlines come back: known, so not news again.
    SetFront("Premier", "Second");
    app.RunFetchCycle();
    EXPECT_EQ(app.History().Rows().Count(), 2u);
    EXPECT_EQ(TrayShown(), std::vector<TrayIconData>{test::Lamp(TrayState::Blue)});
    EXPECT_TRUE(BandShowsOverAPass(app).contains("a Premier"));
}

TEST_F(BrokenPage, ANoticeWhenItStartsFailingAndOneWhenItRecoversNeverAtEachCycle) {
    WithNotices();
    auto& app = Start();
    app.HideBand();
    Break();
    app.RunFetchCycle();
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u) << "told once, not at every cycle";
    EXPECT_EQ(platform.notices[0].title, FromUtf8("1 page en échec"));
    EXPECT_EQ(platform.notices[0].text, "site/news/ : marqueurs introuvables");

    SetFront("Premier", "Second");
    app.RunFetchCycle();
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 2u) << "the known headlines bring no news notice";
    EXPECT_EQ(platform.notices[1].title, FromUtf8("1 page rétablie"));
    EXPECT_EQ(platform.notices[1].text, "site/news/");
}

TEST_F(BrokenPage, APageThatBreaksWhileNoticesAreUnwantedIsNotToldLater) {
    WithNotices();
    auto& app = Start();
    Break();
    app.RunFetchCycle();
    app.HideBand();
    app.RunFetchCycle();
    EXPECT_TRUE(platform.notices.empty());
}

} // namespace
} // namespace zorvel
