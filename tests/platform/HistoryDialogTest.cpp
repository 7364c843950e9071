#include "platform/qt/DeferredHistoryDialog.h"
#include "support/RowName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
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
        void CommandsChosen(Point) override {}
    } events;
    DeferredHistoryDialog history;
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

struct KeyRow {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool selected;
    // The row opened (-2: none asked), whether the window stays and whether the menu opens.
    int opened;
    bool stays;
    bool menu;
};

class HistoryKeys : public testing::TestWithParam<KeyRow>, public HistoryViewEvents {
protected:
    void RowDoubleClicked(int row) override { opened = row; }
    void ResetChosen() override {}
    void AlwaysOnTopChosen() override {}
    void CommandsChosen(Point) override { ++commands; }

    int opened = -2;
    int commands = 0;
};

// The keys reach the list, which has the focus: those it does not use must reach the window.
TEST_P(HistoryKeys, KeysOnTheListActOnTheWindow) {
    const auto& row = GetParam();
    HistoryDialog history;
    history.SetEvents(*this);
    history.InsertRowAtTop("01/12/2026", "Ancienne");
    history.InsertRowAtTop("02/12/2026", "Nouvelle");
    history.Show();
    auto* list = history.findChild<QTreeWidget*>("historyList");
    list->setCurrentItem(list->topLevelItem(1));
    if (!row.selected) list->clearSelection();

    QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers);
    QApplication::sendEvent(list, &press);
    auto* menu = history.findChild<QMenu*>("historyMenu");
    EXPECT_EQ(opened, row.opened);
    EXPECT_EQ(history.Visible(), row.stays);
    EXPECT_EQ(menu->isVisible(), row.menu);
    menu->hide();
}

INSTANTIATE_TEST_SUITE_P(
    HistoryDialog, HistoryKeys,
    testing::Values(
        KeyRow{"ReturnOpensTheSelectedRow", Qt::Key_Return, Qt::NoModifier, true, 1, true, false},
        KeyRow{"EnterOpensTheSelectedRow", Qt::Key_Enter, Qt::KeypadModifier, true, 1, true, false},
        KeyRow{"ReturnWithNoSelectionOpensNothing", Qt::Key_Return, Qt::NoModifier, false, -1, true, false},
        KeyRow{"EscapeClosesTheWindow", Qt::Key_Escape, Qt::NoModifier, true, -2, false, false},
        KeyRow{"ShiftF10OpensTheMenu", Qt::Key_F10, Qt::ShiftModifier, true, -2, true, true},
        KeyRow{"F10AloneDoesNothing", Qt::Key_F10, Qt::NoModifier, true, -2, true, false}),
    test::RowName{});

// The window's menu leads to the band's commands, and no two of its items share a letter.
TEST(HistoryDialog, ItsMenuOffersTheBandsCommands) {
    struct : HistoryViewEvents {
        std::vector<Point> asked;
        void RowDoubleClicked(int) override {}
        void ResetChosen() override {}
        void AlwaysOnTopChosen() override {}
        void CommandsChosen(Point at) override { asked.push_back(at); }
    } events;
    HistoryDialog history;
    history.SetEvents(events);
    auto* menu = history.findChild<QMenu*>("historyMenu");
    menu->popup({40, 50});
    history.findChild<QAction*>("historyCommands")->trigger();
    ASSERT_EQ(events.asked.size(), 1u);
    EXPECT_EQ(events.asked[0], (Point{menu->pos().x(), menu->pos().y()}));
    menu->hide();

    QString letters;
    for (auto* action : menu->actions()) {
        const auto text = action->text();
        const auto at = text.indexOf('&');
        if (at < 0) continue;
        const auto letter = text.at(at + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
        letters += letter;
    }
}

} // namespace
} // namespace zorvel
