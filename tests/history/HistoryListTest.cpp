/*
 * Drives a HistoryList through a fake view. InsertAtTop adds a row while its headline's hand-off
 * is still under way and returns a handle, with which AttachLink gives the row its link later. The
 * user's actions come in through view.events, and opened collects the links the list asks to have
 * opened.
 */
#include "history/HistoryList.h"

#include "platform/fake/FakeHistoryView.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

class HistoryListTest : public testing::Test {
protected:
    // Declared before window, which is built on view and whose callback writes to opened.
    FakeHistoryView view;
    std::vector<std::string> opened;
    HistoryList window{view, [this](const std::string& link) { opened.push_back(link); }, [](Point) {}};
};

TEST_F(HistoryListTest, DoubleClickOpensOnlyARowWithItsLink) {
    auto pending = window.InsertAtTop("15/12/2026", " sans titre");
    // Inserted last, so it takes row 0 and pushes pending down to row 1.
    auto done = window.InsertAtTop("15/12/2026 10:00:00", "Monde Un titre");
    window.AttachLink(done, "http://site/1.html");

    view.events->RowDoubleClicked(-1); // the empty area below the rows
    view.events->RowDoubleClicked(1);  // its hand-off is still under way
    view.events->RowDoubleClicked(7);  // no such row
    EXPECT_TRUE(opened.empty());
    view.events->RowDoubleClicked(0);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://site/1.html"}));

    // The handle still finds its row, although that row has moved since it was inserted.
    window.AttachLink(pending, "http://site/2.html");
    view.events->RowDoubleClicked(1);
    EXPECT_EQ(opened.back(), "http://site/2.html");
}

TEST_F(HistoryListTest, ResetEmptiesListAndViewAndForgetsHeadlines) {
    auto row = window.InsertAtTop("d", "Monde Un titre");
    window.AttachLink(row, "http://site/1.html");
    EXPECT_TRUE(window.Rows().HoldsHeadline("http://site/1.html", "Monde Un titre"));
    view.events->ResetChosen();
    EXPECT_EQ(window.Rows().Count(), 0u);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(window.Rows().HoldsHeadline("http://site/1.html", "Monde Un titre"));
}

TEST_F(HistoryListTest, ResetDuringAHandOffLeavesTheHandOffNothingToAttach) {
    auto row = window.InsertAtTop("d", "Monde Un titre");
    window.Reset();
    // The handle outlived its row: attaching must be refused, and must not bring the row back. A
    // row inserted afterwards works as usual.
    EXPECT_FALSE(window.AttachLink(row, "http://site/1.html"));
    EXPECT_EQ(window.Rows().Count(), 0u);
    auto next = window.InsertAtTop("d", "Monde Autre");
    EXPECT_TRUE(window.AttachLink(next, "http://site/2.html"));
}

TEST_F(HistoryListTest, AlwaysOnTopTogglesWithItsItem) {
    view.events->AlwaysOnTopChosen();
    EXPECT_TRUE(view.alwaysOnTop);
    EXPECT_TRUE(window.AlwaysOnTop());
    view.events->AlwaysOnTopChosen();
    EXPECT_FALSE(view.alwaysOnTop);
}

} // namespace
} // namespace zorvel
