#include "display/ClickLink.h"

#include "display/BandFixture.h"

namespace zorvel {
namespace {

using namespace test;

TEST(ClickLink, WhereTheLinkEntryAfterTheShownTitleLeads) {
    struct Case {
        const char* name;
        SearchScript script;
        int displayIndex;
        const char* opened;
    };
    const Case cases[] = {
        {"its own link", {Page("h/a/"), Title("t"), Link("1.html")}, 1, "to 1.html"},
        // A title without a link of its own opens the link of the title after it.
        {"the next title's link", {Page("h/a/"), Title("t"), Title("u"), Link("2.html")}, 1, "to 2.html"},
        {"nothing shown yet", {Page("h/a/"), Title("t"), Link("1.html")}, -1, ""},
        {"no link entry after it", {Page("h/a/"), Link("1.html"), Title("t")}, 2, ""},
        {"a link that leads nowhere", {Page("h/a/"), Title("t"), Link("")}, 1, ""},
        {"an empty script", {}, 1, ""},
    };
    for (const auto& c : cases) {
        // The board holds where each link entry leads, as a cycle resolved it.
        HeadlineBoard board;
        board.Follow(c.script);
        for (std::size_t i = 0; i < c.script.size(); ++i)
            if (c.script[i].searchType == LinkEntry && !c.script[i].value.empty())
                board.Line(i).link = "to " + c.script[i].value;
        EXPECT_EQ(HeadlineLink(c.script, board, c.displayIndex), c.opened) << c.name;
    }
}

// The empty slot of a title whose markers found nothing opens nothing: its link entry's text was
// cut out of a page whose markup no longer holds it.
TEST(ClickLink, AFailedTitleOpensNothing) {
    const SearchScript script = {Page("h/a/"), Title("t"), Link("1.html")};
    HeadlineBoard board;
    board.Follow(script);
    board.Line(1).failed = true;
    EXPECT_EQ(HeadlineLink(script, board, 1), "");
}

} // namespace
} // namespace zorvel
