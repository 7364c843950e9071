/*
 * Checks how the application reaches the user outside the band: notices about new headlines while
 * the band is hidden, and a second start that brings the running band back. The notice tests start
 * with one set of headlines, hide the band, change the page and run a cycle, then read
 * platform.notices and call a notice's opened function as a click would. The folder test keeps the
 * function handed to the claim and calls it before start-up, during the run and after shutdown.
 */
#include "app/AppFixture.h"
#include "base/Cp1252.h"

#include <algorithm>

namespace zorvel {
namespace {

// The two conditions of a notice and the outcome; only both together give one.
struct NoticeCase {
    const char* name;
    bool switchedOn;
    bool hidden;
    bool noticed;
};

class HiddenBandNotice : public test::AppFixture, public testing::WithParamInterface<NoticeCase> {};

// The first cycle, at start, brings two headlines to the band in view; the next brings two more.
TEST_P(HiddenBandNotice, OneNoticeOfANewCycleOnlyWhileHiddenWithTheSwitchOn) {
    const auto& c = GetParam();
    auto& app = Start();
    // Notices are off without a settings file, so one choice of the item turns them on.
    if (c.switchedOn) BandMenu().Choose("notifications");
    EXPECT_TRUE(platform.notices.empty()) << "the band was in view";
    if (c.hidden) app.HideBand();
    SetFront("Trois", "Quatre");
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), c.noticed ? 1u : 0u);
    // The page is unchanged, so its headlines are known and the count must stay as it was.
    app.RunFetchCycle();
    EXPECT_EQ(platform.notices.size(), c.noticed ? 1u : 0u) << "a cycle that brings nothing says nothing";
    if (!c.noticed) return;
    const auto& notice = platform.notices.front();
    EXPECT_EQ(notice.title, FromUtf8("2 nouvelles dépêches"));
    EXPECT_EQ(notice.text, "b Quatre\na Trois") << "newest first, as the history lists them";
    notice.opened();
    // The sections are read in script order, so b's headline is the newest and its link is the one
    // opened.
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{kLinkB});
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenBandNotice,
                         testing::Values(NoticeCase{"HiddenAndOn", true, true, true},
                                         NoticeCase{"ShownAndOn", true, false, false},
                                         NoticeCase{"HiddenAndOff", false, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

class Notices : public test::AppFixture {};

// Four sections whose links are relative to the page's folder, which the band's click and the
// history complete in their own ways.
TEST_F(Notices, TheNoticeListsTheNewestThreeAndOpensTheNewestAsTheBandDoes) {
    std::string script = "SEARCHTYPE=2\r\nSEARCHURL=site/news/index.php\r\n";
    for (const char* id : {"a", "b", "c", "d"}) {
        auto section = Section(id);
        // Takes the slash off the section's link marker, turning the seven characters href='/ into
        // href=' so that it matches links such as href='d.html'.
        section.replace(section.find("href='/"), 7, "href='");
        script += section;
    }
    folder.Write("Zorvel.ini", script);
    const std::string front = "http://site/news/index.php";
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nNotifications=1\r\n");
    // For "Un", section a gets the headline "Un a" with the link a.html; with its caption the
    // history shows "a Un a".
    auto page = [](const std::string& word) {
        std::string text;
        for (const char* id : {"a", "b", "c", "d"})
            text += "<h2 class=\"" + std::string(id) + "\">" + word + " " + id + "</h2><a href='" + id +
                    ".html'>";
        return text;
    };
    pageHttp.answers[front] = {page("Un")};
    auto& app = Start();
    app.HideBand();
    pageHttp.answers[front] = {page("Deux")};
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u);
    EXPECT_EQ(platform.notices[0].title, FromUtf8("4 nouvelles dépêches"));
    // The title counts all four, the text stops at three: a, read first and so the oldest, is left
    // out.
    EXPECT_EQ(platform.notices[0].text, "d Deux d\nc Deux c\nb Deux b");
    platform.notices[0].opened();
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"http://site/news/d.html"});

    // One headline: the title says so in the singular.
    auto changed = page("Deux");
    // Only section a's headline changes; the other three are known and stay out of the count.
    changed.replace(changed.find("Deux a"), 6, "Trois a");
    pageHttp.answers[front] = {changed};
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 2u);
    EXPECT_EQ(platform.notices[1].title, FromUtf8("1 nouvelle dépêche"));
    EXPECT_EQ(platform.notices[1].text, "a Trois a");
}

// What Windows-1252 lacks reaches the notice whole, written as it is or as references.
TEST_F(Notices, TheNoticeShowsEveryCharacter) {
    auto& app = Start();
    BandMenu().Choose("notifications");
    app.HideBand();
    // The first headline holds the characters themselves. The second mixes a decimal reference, a
    // hexadecimal one and named ones: &#269; is č, &#x107; is ć and &Lstrok; is Ł.
    SetFront(FromUtf8("Erdoğan : le CO₂ 😀 日本語 Россия"), "Vu&#269;i&#x107; &Lstrok;&oacute;d&zacute;");
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u);
    EXPECT_EQ(platform.notices[0].text, FromUtf8("b Vučić Łódź\na Erdoğan : le CO₂ 😀 日本語 Россия"));
}

// Holds the folder or not, as the test says, and keeps what a later start calls.
class FakeFolderClaim : public FolderClaim {
public:
    explicit FakeFolderClaim(bool free) : free_(free) {}
    // Keeps the function even when the answer is no, so a test can play a later start whenever it
    // likes.
    bool Claim(const std::filesystem::path& folder, std::function<void()> onAnotherStart) override {
        claimed = folder;
        anotherStart = std::move(onAnotherStart);
        return free_;
    }
    std::filesystem::path claimed;
    std::function<void()> anotherStart;

private:
    bool free_;
};

class OneBandAFolder : public test::AppFixture {};

TEST_F(OneBandAFolder, AnotherStartShowsTheHiddenBandOnceItHasStarted) {
    FakeFolderClaim claim(true);
    // Built here and not through the fixture's Start, because the folder must be claimed between
    // construction and start-up.
    application.emplace(platform, folder.Path(), HttpClients{pageHttp, archiveHttp, suggestionHttp});
    ASSERT_TRUE(application->ClaimFolder(claim));
    EXPECT_EQ(claim.claimed, folder.Path());
    claim.anotherStart();
    EXPECT_FALSE(platform.band.visible) << "no band before the start-up has read the script";
    ASSERT_TRUE(application->Start());
    application->HideBand();
    // Cleared so that the count below covers only this call, which must bring the band to the
    // front exactly once.
    platform.trace.clear();
    claim.anotherStart();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band to front"), 1);
    application->ShutDown();
    // The claim still holds the function after shutdown, so a late call has to be harmless.
    claim.anotherStart();
    EXPECT_FALSE(platform.band.visible) << "an ending band stays hidden";
}

} // namespace
} // namespace zorvel
