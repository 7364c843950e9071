/*
 * Follows one link, written in several ways, from the page to the places that use it, and expects
 * the same resolved address in each. The first cycle, run by Start(), fills the history and the
 * archive; a second one with the band hidden raises a desktop notice. The page's answer and both
 * ini files must be in place before Start().
 */
#include "app/AppFixture.h"
#include "base/TextHelpers.h"
#include "history/DiskArchive.h"
#include "support/RowName.h"

namespace zorvel {
namespace {

// A link as the page writes it, and where each reader must take the user: the history row, the
// archive's line, the saved page's request, the desktop notice. Empty: nowhere.
struct LinkOnThePage {
    const char* name;
    const char* head; // what the page holds before its headline
    const char* written;
    const char* resolved;
};

class EveryReader : public test::AppFixture, public testing::WithParamInterface<LinkOnThePage> {
protected:
    // The link stays the same from call to call, so the headline alone makes the second cycle's
    // item a new one.
    void Answer(const std::string& headline) {
        pageHttp.answers["http://site/news/index.php"] = {std::string(GetParam().head) + "<h2 class=\"a\">" +
                                                          headline + "</h2><a href='" + GetParam().written +
                                                          "'>"};
    }
};

TEST_P(EveryReader, TakesTheLinkResolvedOnce) {
    const std::string resolved = GetParam().resolved;
    // The exact list expected of a reader: the resolved address once, or no entry at all for a
    // link such as the javascript one.
    const auto nowhere = resolved.empty() ? std::vector<std::string>{} : std::vector{resolved};
    std::string section = Section("a");
    // The fixture's pattern swallows the slash after href='. Cutting its seven characters to six
    // lets links without a leading slash, such as ../a/1.html, match whole.
    section.replace(section.find("href='/"), 7, "href='");
    folder.Write("Zorvel.ini", "SEARCHTYPE=2\r\nSEARCHURL=site/news/index.php\r\n" + section);
    // Page saving and notices are switched on here; two of the readers depend on them.
    folder.Write("Config.ini",
                 "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nSaveOnDisk=2\r\nNotifications=1\r\n");
    if (!resolved.empty()) archiveHttp.answers[resolved] = {"<p>A</p>"};
    Answer("Premier");
    auto& app = Start();

    ASSERT_EQ(app.History().Rows().Count(), 1u);
    EXPECT_EQ(*app.History().Rows().Link(0), resolved);
    EXPECT_EQ(archiveHttp.requests, nowhere) << "the saved page";
    // The archive is HTML, so the address is escaped again: &amp; on the page is requested as &
    // and stands as &amp; in the archive's line.
    EXPECT_NE(folder.Read(kArchiveFileName).find("] <a href=\"" + EscapeHtml(resolved) + "\" target"),
              std::string::npos)
        << folder.Read(kArchiveFileName);

    app.HideBand();
    Answer("Second");
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u);
    platform.notices[0].opened();
    EXPECT_EQ(platform.openedUrls, nowhere) << "the notice";

    // Emptied so that the address opened from the notice does not count for the row. Both
    // headlines carry the same link, so it does not matter which of them is row 0.
    platform.openedUrls.clear();
    platform.history.events->RowDoubleClicked(0);
    EXPECT_EQ(platform.openedUrls, nowhere) << "the history row";
}

INSTANTIATE_TEST_SUITE_P(
    Links, EveryReader,
    testing::Values(LinkOnThePage{"AmpersandReference", "", "?id=1&amp;p=2",
                                  "http://site/news/index.php?id=1&p=2"},
                    LinkOnThePage{"ParentFolder", "", "../a/1.html", "http://site/a/1.html"},
                    LinkOnThePage{"OtherHost", "", "//cdn.test/a/1.html", "http://cdn.test/a/1.html"},
                    LinkOnThePage{"UnderTheBase", "<head><base href='/articles/'></head>", "1.html",
                                  "http://site/articles/1.html"},
                    LinkOnThePage{"Javascript", "", "javascript:ouvrir(1)", ""}),
    test::RowName{});

} // namespace
} // namespace zorvel
