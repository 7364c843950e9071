#include "platform/qt/DeferredHistoryDialog.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

QTreeWidget* ShownList() {
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "historyWindow" && widget->isVisible())
            return widget->findChild<QTreeWidget*>("historyList");
    return nullptr;
}

// The window is made at its first showing: what was given before must be there, in order.
TEST(DeferredHistoryDialog, WhatCameBeforeTheWindowExistsIsInItWhenShown) {
    struct : HistoryViewEvents {
        int doubleClickedRow = -2;
        void RowDoubleClicked(int row) override { doubleClickedRow = row; }
        void ResetChosen() override {}
        void AlwaysOnTopChosen() override {}
    } events;
    QWidget band;
    DeferredHistoryDialog history{band};
    history.SetEvents(events);
    history.InsertRowAtTop("01/12/2026", "Effac\xE9");
    history.RemoveAllRows();
    history.InsertRowAtTop("02/12/2026", "Premi\xE8re");
    history.InsertRowAtTop("03/12/2026", "Seconde");
    history.SetDateColumnWidth(300);
    history.SetFontPoints(11);
    EXPECT_EQ(history.DateColumnWidth(), 160) << "bounded before the window exists as after";
    EXPECT_FALSE(history.Visible());
    ASSERT_EQ(ShownList(), nullptr);

    history.Show();
    auto* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Seconde") << "newest first";
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString::fromUtf8("Première"));
    EXPECT_EQ(list->columnWidth(0), 160);
    EXPECT_EQ(list->font().pointSize(), 11);
    emit list->itemDoubleClicked(list->topLevelItem(1), 1);
    EXPECT_EQ(events.doubleClickedRow, 1) << "the events given before reach the window";

    history.InsertRowAtTop("04/12/2026", "Troisi\xE8me");
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromUtf8("Troisième"));
    history.Hide();
    EXPECT_FALSE(history.Visible());
}

} // namespace
} // namespace zorvel
