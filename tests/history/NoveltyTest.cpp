/*
 * Checks when a headline counts as new: when no linked row has both its link and its text, spaces
 * at the ends aside. Fixed cases pin the rules one by one; then random edits of a history compare
 * each answer with IsNewHeadlineByScan, which walks the rows.
 */
#include "history/HistoryRows.h"
#include "support/HistoryScan.h"

#include <gtest/gtest.h>
#include <random>

namespace zorvel {
namespace {

// A title entry's caption and headline, as the cycle puts them together.
std::string Title(const std::string& caption, const std::string& headline) {
    // An empty caption leaves a leading space, as in " Titre C"; the comparison ignores it.
    return caption + " " + headline;
}

TEST(IsNewHeadline, Cases) {
    HistoryRows history;
    EXPECT_TRUE(history.IsNewHeadline(Title("Une", "Titre A"), "http://h/a"));

    history.AttachLink(history.InsertAtTop("01/02/2024 10:00:00", "  Une Titre A "), "http://h/a");
    history.InsertAtTop("01/02/2024 10:01:00", "Une Titre B"); // its hand-off is still under way
    history.AttachLink(history.InsertAtTop("01/02/2024 10:02:00", " Titre C"), "http://h/c");

    struct Case {
        const char* name;
        std::string title;
        const char* link;
        bool isNew;
    };
    // InnerSpacesCount compares "Une  Titre A", with two inner spaces left after trimming, to "Une
    // Titre A". LinkOfAnotherRow has a text and a link that are both known, but from different
    // rows. RowWithoutLinkRecordPassedOver gives an empty link, which must not match a row that
    // has none yet.
    const Case cases[] = {
        {"SameLinkAndTextUpToEndSpaces", Title("Une", "Titre A"), "http://h/a", false},
        {"LinkComparedWithCase", Title("Une", "Titre A"), "http://h/A", true},
        {"TextComparedWithCase", Title("Une", "titre A"), "http://h/a", true},
        {"InnerSpacesCount", Title(" Une ", "Titre A  "), "http://h/a", true},
        {"LinkOfAnotherRow", Title("Une", "Titre A"), "http://h/c", true},
        {"RowWithoutLinkRecordPassedOver", Title("Une", "Titre B"), "", true},
        {"EmptyCaption", Title("", "Titre C"), "http://h/c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history.IsNewHeadline(c.title, c.link), c.isNew) << c.name;

    history.Clear();
    EXPECT_TRUE(history.IsNewHeadline(Title("Une", "Titre A"), "http://h/a"));
}

// Rows made, linked, relinked and cleared at random, from a few texts that differ only by
// spaces and case, must give the same answers as the walk over the rows.
TEST(IsNewHeadline, AgreesWithScanningTheRows) {
    const std::vector<std::string> captions = {"", "Une", " Une", "une"};
    const std::vector<std::string> headlines = {"A", "A ", " A", "a", "A  B"};
    const std::vector<std::string> links = {"", "http://h/1", "http://h/2", "HTTP://h/1"};
    // A fixed seed, so a failing step comes back at the next run.
    std::mt19937 random(42);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::uniform_int_distribution<int> action(0, 99);

    HistoryRows history;
    // Kept across Clear, so later links are also tried with handles whose rows are gone.
    std::vector<HistoryRows::RowId> ids;
    for (int step = 0; step < 3000; ++step) {
        // Of 100 rolls about 2 clear, 28 insert, 20 link and 50 ask. While ids is empty, rolls 30
        // to 49 ask as well.
        const int roll = action(random);
        if (roll < 2) {
            history.Clear();
        } else if (roll < 30) {
            ids.push_back(history.InsertAtTop("date", pick(captions) + " " + pick(headlines)));
        } else if (roll < 50 && !ids.empty()) {
            history.AttachLink(ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)],
                               pick(links));
        } else {
            const std::string title = Title(pick(captions), pick(headlines));
            const std::string link = pick(links);
            ASSERT_EQ(history.IsNewHeadline(title, link), test::IsNewHeadlineByScan(title, link, history))
                << "step " << step << " [" << title << "] " << link;
        }
    }
}

} // namespace
} // namespace zorvel
