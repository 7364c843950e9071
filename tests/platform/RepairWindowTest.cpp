/*
 * Checks the dialog that lists failing pages and offers to repair them, with a scripted object in
 * place of the program. Showing the window calls Suggest and fills the rows, and the repair button
 * calls Repair, whose result decides whether the window closes. The counters tell how often each
 * was called.
 */
#include "platform/qt/RepairWindow.h"

#include "base/Cp1252.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// The program behind the dialog as a test scripts it.
struct ScriptedRepairs : RepairActions {
    // Read at each Suggest, so a test changes what the next showing lists by assigning here, even
    // after SetActions.
    std::vector<RepairRow> rows;
    bool repairWorks = false;
    int suggested = 0, repaired = 0;

    std::vector<RepairRow> Suggest() override {
        ++suggested;
        return rows;
    }
    bool Repair() override {
        ++repaired;
        return repairWorks;
    }
};

const RepairRow kFound{"site/une/",     "Val", true, "<li> | </a>", FromUtf8("Le pont rouvre <b>"),
                       "http://site/p", ""};
// Without markers, the last member gives the reason, which the list shows in the column where the
// markers would be.
const RepairRow kNone{"site/une/", "Val", false, "", "", "", FromUtf8("Aucun marqueur durable")};

// Each showing reads the pages again; "Réparer" is offered only when a row found markers, and a
// repair that fails leaves the dialog open with its rows.
TEST(RepairWindow, ListsTheRowsAndOffersTheRepairOnlyWhenOneFoundMarkers) {
    ScriptedRepairs actions;
    RepairWindow window;
    window.SetActions(actions);
    actions.rows = {kNone};
    window.ShowInFront();
    EXPECT_EQ(actions.suggested, 1);
    ASSERT_EQ(window.Rows()->topLevelItemCount(), 1);
    EXPECT_EQ(window.Rows()->topLevelItem(0)->text(2), QString::fromUtf8("Aucun marqueur durable"));
    EXPECT_FALSE(window.RepairButton()->isEnabled());

    actions.rows = {kNone, kFound};
    window.ShowInFront();
    EXPECT_EQ(actions.suggested, 2);
    // Two rows and not three: a new showing replaces the earlier rows instead of adding to them.
    // One row with markers among them is enough to enable the button.
    ASSERT_EQ(window.Rows()->topLevelItemCount(), 2);
    const auto* found = window.Rows()->topLevelItem(1);
    EXPECT_EQ(found->text(2), "<li> | </a>");
    EXPECT_EQ(found->text(3), QString::fromUtf8("Le pont rouvre <b>"));
    EXPECT_EQ(found->text(4), "http://site/p");
    EXPECT_TRUE(window.RepairButton()->isEnabled());

    QTest::mouseClick(window.RepairButton(), Qt::LeftButton);
    EXPECT_EQ(actions.repaired, 1);
    EXPECT_TRUE(window.isVisible()) << "a repair that failed keeps the dialog open";
    // The button can be used again after a failure, with no new showing in between.
    actions.repairWorks = true;
    QTest::mouseClick(window.RepairButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(RepairWindow, NoBrokenPageIsSaidSo) {
    ScriptedRepairs actions;
    RepairWindow window;
    window.SetActions(actions);
    // The scripted rows are left empty, so the status line has to explain the blank list.
    window.ShowInFront();
    EXPECT_EQ(window.Rows()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.RepairButton()->isEnabled());
    EXPECT_EQ(window.Status()->text(), QString::fromUtf8("Aucune page en échec : rien à réparer."));
}

} // namespace
} // namespace zorvel
