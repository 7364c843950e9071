#include "display/ClickLink.h"

#include "display/BandFixture.h"

namespace zorvel {
namespace {

using namespace test;

TEST(ClickLink, CompletesFromThePageAddress) {
    struct Case {
        const char* page;
        const char* link;
        const char* opened;
    };
    const Case cases[] = {
        {"h/fr/index.html", "/news/1.html", "http://h/news/1.html"},
        {"h/news/index.html", "a.html", "http://h/news/a.html"},
        {"h", "a.html", "Http://h/a.html"},
        {"h", "/news/1.html", "http://h/news/1.html"},
        {"h/news/", "a.html", "http://h/news/a.html"},
        // Absolute links, in any letter case, are opened as they are.
        {"h/news/index.html", "HtTp://autre/x.html", "HtTp://autre/x.html"},
        {"h/news/index.html", "https://autre/x.html", "https://autre/x.html"},
        // Any other scheme is only a strange relative link.
        {"h/news/index.html", "mailto:a@b", "http://h/news/mailto:a@b"},
        // A page address written with its scheme keeps it, https included.
        {"https://h/news/index.html", "/a.html", "https://h/a.html"},
        {"https://h/news/index.html", "a.html", "https://h/news/a.html"},
        {"https://h", "a.html", "https://h/a.html"},
        {"https://h", "/a.html", "https://h/a.html"},
        {"HTTP://h/news/index.html", "/a.html", "HTTP://h/a.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteClickLink(c.page, c.link), c.opened) << c.link << " under " << c.page;
}

TEST(ClickLink, TheLinkEntryAfterTheShownTitleUnderTheNearestPageAbove) {
    struct Case {
        const char* name;
        SearchScript script;
        int displayIndex;
        const char* opened;
    };
    const Case cases[] = {
        {"its own link", {Page("h/a/"), Title("t"), Link("1.html")}, 1, "http://h/a/1.html"},
        // A title without a link of its own opens the link of the title after it.
        {"the next title's link",
         {Page("h/a/"), Title("t"), Title("u"), Link("2.html")},
         1,
         "http://h/a/2.html"},
        {"the page nearest above the link",
         {Page("h/a/"), Title("t"), Page("k/b/"), Link("3.html")},
         1,
         "http://k/b/3.html"},
        {"nothing shown yet", {Page("h/a/"), Title("t"), Link("1.html")}, -1, ""},
        {"no link entry after it", {Page("h/a/"), Link("1.html"), Title("t")}, 2, ""},
        {"no page entry above", {Title("t"), Link("1.html")}, 0, ""},
        {"an empty link", {Page("h/a/"), Title("t"), Link("")}, 1, ""},
        {"an empty script", {}, 1, ""},
    };
    for (const auto& c : cases) {
        // The board holds the links as the entries' Values give them.
        HeadlineBoard board;
        board.Follow(c.script);
        EXPECT_EQ(HeadlineLink(c.script, board, c.displayIndex), c.opened) << c.name;
    }
}

// The empty slot of a title whose markers found nothing opens nothing: its link entry's text was
// cut out of a page whose markup no longer holds it.
TEST(ClickLink, AFailedTitleOpensNothing) {
    const SearchScript script = {Page("h/a/"), Title("t"), Link("1.html")};
    HeadlineBoard board;
    board.Follow(script);
    board.Line(1).Failed = true;
    EXPECT_EQ(HeadlineLink(script, board, 1), "");
}

} // namespace
} // namespace zorvel
