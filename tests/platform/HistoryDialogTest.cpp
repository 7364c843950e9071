#include "base/Cp1252.h"
#include "platform/qt/DeferredHistoryDialog.h"
#include "support/RowName.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

// Finds the list through the object names of the window and its child. Null stands for a window
// not yet made as well as for a hidden one.
QTreeWidget* ShownList() {
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "historyWindow" && widget->isVisible())
            return widget->findChild<QTreeWidget*>("historyList");
    return nullptr;
}

// What the window reports, in order: the rows opened and the points the band's menu is asked at.
struct RecordedEvents : HistoryViewEvents {
    std::vector<int> opened;
    std::vector<Point> commands;
    void RowDoubleClicked(int row) override { opened.push_back(row); }
    void ResetChosen() override {}
    void AlwaysOnTopChosen() override {}
    void CommandsChosen(Point at) override { commands.push_back(at); }
};

// The window is made at its first showing: what was given before must be there, in order.
TEST(DeferredHistoryDialog, WhatCameBeforeTheWindowExistsIsInItWhenShown) {
    RecordedEvents events;
    QWidget band;
    DeferredHistoryDialog history{band};
    history.SetEvents(events);
    history.InsertRowAtTop("01/12/2026", FromUtf8("Effacé"));
    history.RemoveAllRows();
    history.InsertRowAtTop("02/12/2026", FromUtf8("Première"));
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
    EXPECT_EQ(events.opened, std::vector<int>{1}) << "the events given before reach the window";

    history.InsertRowAtTop("04/12/2026", FromUtf8("Troisième"));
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

class HistoryKeys : public testing::TestWithParam<KeyRow>, protected RecordedEvents {};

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
    EXPECT_EQ(opened, row.opened < -1 ? std::vector<int>{} : std::vector<int>{row.opened});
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
    RecordedEvents events;
    HistoryDialog history;
    history.SetEvents(events);
    auto* menu = history.findChild<QMenu*>("historyMenu");
    menu->popup({40, 50});
    history.findChild<QAction*>("historyCommands")->trigger();
    ASSERT_EQ(events.commands.size(), 1u);
    EXPECT_EQ(events.commands[0], (Point{menu->pos().x(), menu->pos().y()}));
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

// An assistive tool reads each row as a whole and opens its link by the row's action; a cell it
// holds follows its row when a new one comes at the top, and the focus events' numbering finds it.
TEST(HistoryDialog, AssistiveToolsReadARowAndOpenIt) {
    RecordedEvents events;
    HistoryDialog history;
    history.SetEvents(events);
    history.InsertRowAtTop("01/12/2026", "Ancienne");
    history.InsertRowAtTop("02/12/2026", "Nouvelle");
    auto* list = QAccessible::queryAccessibleInterface(history.findChild<QTreeWidget*>("historyList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 6) << "the header's two cells, then two a row";
    EXPECT_EQ(list->child(1)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString::fromUtf8("Dépêches"));
    auto* older = list->child(4);
    EXPECT_EQ(older->role(), QAccessible::ListItem);
    EXPECT_EQ(older->text(QAccessible::Name), "01/12/2026 Ancienne");
    EXPECT_EQ(list->child(4), older) << "one interface a cell";
    EXPECT_EQ(older->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    older->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(list->child(0)->actionInterface()->actionNames().isEmpty());

    history.InsertRowAtTop("03/12/2026", FromUtf8("Troisième"));
    EXPECT_EQ(list->indexOfChild(older), 6);
    EXPECT_EQ(list->child(6), older);
    older->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    history.RemoveAllRows();
    EXPECT_FALSE(older->isValid());
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(events.opened, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace zorvel
