/*
 * Checks the rows on their own, without a view. InsertAtTop gives a handle, AttachLink later puts
 * a link on that row, and HoldsHeadline answers for a pair of link and text; the tests follow that
 * order and disturb it with Clear or a second link.
 */
#include "history/HistoryRows.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(HistoryRows, NewestRowOnTopLinkComesLater) {
    HistoryRows history;
    const auto first = history.InsertAtTop("d1", "Une A");
    history.AttachLink(first, "http://h/a");
    const auto second = history.InsertAtTop("d2", "Une B");

    ASSERT_EQ(history.Count(), 2u);
    EXPECT_EQ(history.DateText(0), "d2");
    EXPECT_EQ(history.HeadlineText(0), "Une B");
    EXPECT_EQ(history.Link(0), nullptr);
    EXPECT_EQ(history.HeadlineText(1), "Une A");
    ASSERT_NE(history.Link(1), nullptr);
    EXPECT_EQ(*history.Link(1), "http://h/a");
    // A row without a link is not found under an empty link either.
    EXPECT_FALSE(history.HoldsHeadline("", "Une B"));

    EXPECT_TRUE(history.AttachLink(second, "http://h/b"));
    EXPECT_EQ(*history.Link(0), "http://h/b");
    EXPECT_TRUE(history.HoldsHeadline("http://h/b", " Une B "));
}

TEST(HistoryRows, HandOffNoticesRowRemovedByClear) {
    HistoryRows history;
    const auto pending = history.InsertAtTop("d1", "Une A");
    history.Clear();
    EXPECT_TRUE(history.Empty());

    // Takes the place pending had, with the same text. The old handle must still fail, or the link
    // would go to the wrong row.
    const auto later = history.InsertAtTop("d2", "Une A");
    EXPECT_FALSE(history.AttachLink(pending, "http://h/a"));
    EXPECT_EQ(history.Link(0), nullptr);
    EXPECT_FALSE(history.HoldsHeadline("http://h/a", "Une A"));
    EXPECT_TRUE(history.AttachLink(later, "http://h/a"));
    EXPECT_TRUE(history.HoldsHeadline("http://h/a", "Une A"));
}

TEST(HistoryRows, RelinkedRowIsKnownByItsNewLinkOnly) {
    HistoryRows history;
    const auto row = history.InsertAtTop("d", "Une A");
    history.AttachLink(row, "http://h/a");
    history.AttachLink(row, "http://h/b");
    EXPECT_FALSE(history.HoldsHeadline("http://h/a", "Une A"));
    EXPECT_TRUE(history.HoldsHeadline("http://h/b", "Une A"));

    // A twin row with the same link and text keeps them known when it moves on.
    const auto twin = history.InsertAtTop("d", "Une A");
    history.AttachLink(twin, "http://h/b");
    // Two rows hold the b link with this text before the twin leaves it for c; one remains, so the
    // pair must stay known.
    history.AttachLink(twin, "http://h/c");
    EXPECT_TRUE(history.HoldsHeadline("http://h/b", "Une A"));
    EXPECT_TRUE(history.HoldsHeadline("http://h/c", "Une A"));
}

} // namespace
} // namespace zorvel
