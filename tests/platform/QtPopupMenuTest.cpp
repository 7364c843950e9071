/*
 * Mirrors the band's menu model in Qt menus and checks both directions: captions, ticks and
 * visibility going from the model to the actions, openings and choices coming back through
 * callbacks. The fixture gives each test a model and a menu of its own, and the callbacks append
 * one string per event to a list, so the tests check the order of events too. Some tests only emit
 * aboutToShow to play an opening, others open the menu with Popup. The main function is here
 * because widgets need a QApplication before the first test runs.
 */
#include "platform/qt/QtPopupMenu.h"

#include "config/BandMenu.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

// Declared ahead for the fixture, whose member of the same name forwards to it.
QAccessibleInterface* ReadAsATool(QtPopupMenu& menu, QAction* action);

class QtPopupMenuTest : public testing::Test {
protected:
    QAction* Action(const char* name) { return menu.Action(model.Find(name)); }
    // The zorvel:: is needed: inside the class the bare name finds this member and hides the free
    // function.
    QAccessibleInterface* ReadAsATool(const char* name) { return zorvel::ReadAsATool(menu, Action(name)); }
    QMenu* Submenu(const char* name) { return Action(name)->menu(); }

    // Members are built in the order they are declared: the menu takes the model and its callbacks
    // write to the events, so both must stay above it.
    MenuModel model = BuildBandMenu();
    std::vector<std::string> events;
    QtPopupMenu menu{
        model,
        {.opened = [this] { events.push_back("opened"); },
         .closed = [this] { events.push_back("closed"); },
         .submenuOpening = [this](MenuItemId id) { events.push_back("open " + model.Item(id).name); },
         .chosen = [this](MenuItemId id) { events.push_back("chosen " + model.Item(id).name); }}};
};

TEST_F(QtPopupMenuTest, MirrorsCaptionsKindsAndRadioGroups) {
    const auto actions = menu.Root()->actions();
    // Counts the root's own entries, separators included, but not the items inside its submenus.
    ASSERT_EQ(actions.size(), 10);
    EXPECT_EQ(actions[0]->text(), "Configuration");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(Action("about")->text(), QString::fromUtf8("À &propos..."));
    EXPECT_EQ(Action("sleepOff")->text(), QString::fromUtf8("Désactivé"));
    EXPECT_FALSE(Action("quit")->isCheckable());

    // Radio items share an exclusive group per submenu and group number.
    auto* titles = Action("archiveTitles")->actionGroup();
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(Action("archivePages")->actionGroup(), titles);
    EXPECT_NE(Action("archiveNothing")->actionGroup(), titles);
    // Any policy but None will do, since that is the one that lets two items of a group be ticked
    // together.
    EXPECT_NE(titles->exclusionPolicy(), QActionGroup::ExclusionPolicy::None);
    EXPECT_EQ(Action("fade")->actionGroup(), Action("scroll")->actionGroup());
    EXPECT_NE(Action("fade")->actionGroup(), Action("opacityFull")->actionGroup());
    EXPECT_EQ(Action("activeWindow")->actionGroup(), nullptr);
    EXPECT_TRUE(Action("activeWindow")->isCheckable());
}

// A tray host that opens the menu by itself has the band shown before the menu counts as open.
TEST_F(QtPopupMenuTest, TheHookBeforeOpeningRunsBeforeTheOpeningIsReported) {
    menu.SetBeforeOpening([this] { events.push_back("before"); });
    // Emitting the signal by hand plays an opening that does not go through Popup.
    emit menu.Root()->aboutToShow();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "opened"}));
}

TEST_F(QtPopupMenuTest, TicksAndVisibilityAreReadAsEachMenuOpens) {
    // The model changes after the menu was built, so the actions can only learn of it when a menu
    // opens.
    model.SetChecked(model.Find("sleepOff"), true);
    model.SetChecked(model.Find("archiveNothing"), true);
    model.SetVisible(model.Find("transparency"), false);

    emit menu.Root()->aboutToShow();
    EXPECT_FALSE(Action("transparency")->isVisible());
    EXPECT_FALSE(Action("showTitle")->isVisible());
    EXPECT_TRUE(Action("alwaysOnTop")->isChecked());

    emit Submenu("autoSleep")->aboutToShow();
    EXPECT_TRUE(Action("sleepOff")->isChecked());
    EXPECT_FALSE(Action("sleepTransparent")->isChecked());
    emit Submenu("archive")->aboutToShow();
    // Both can be ticked at once because they belong to different groups; in a shared group the
    // first tick would have cleared the other.
    EXPECT_TRUE(Action("archiveNothing")->isChecked());
    EXPECT_TRUE(Action("archiveTitles")->isChecked());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "open autoSleep", "open archive"}));
}

TEST_F(QtPopupMenuTest, ReportsTheChoiceAfterTheMenuHasClosed) {
    menu.Popup({20, 30});
    ASSERT_TRUE(menu.Root()->isVisible());
    // Return acts on the active item, so one has to be made active first.
    menu.Root()->setActiveAction(Action("history"));
    QTest::keyClick(menu.Root(), Qt::Key_Return);
    EXPECT_FALSE(menu.Root()->isVisible());
    // "closed" comes before "chosen", so whatever handles the choice runs with the menu already
    // gone.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "chosen history"}));
}

TEST_F(QtPopupMenuTest, LeavesTheTicksToTheApplication) {
    // Triggering a checkable action makes Qt change the tick of the action itself. The model must
    // not follow: "scroll" stays ticked there until the application decides otherwise.
    Action("fade")->trigger();
    EXPECT_EQ(events, std::vector<std::string>{"chosen fade"});
    EXPECT_TRUE(model.Item("scroll").checked);
    EXPECT_FALSE(model.Item("fade").checked);
}

// An item as assistive tools reach it: a child of its menu.
QAccessibleInterface* ReadAsATool(QtPopupMenu& menu, QAction* action) {
    // findChildren leaves out the root itself, so it is added by hand. An action's position in its
    // menu serves as its child index for assistive tools, and an action found in no menu gives
    // null.
    auto owners = menu.Root()->findChildren<QMenu*>();
    owners.push_back(menu.Root());
    for (auto* owner : owners) {
        const auto index = owner->actions().indexOf(action);
        if (index >= 0) return QAccessible::queryAccessibleInterface(owner)->child(static_cast<int>(index));
    }
    return nullptr;
}

// Assistive tools read a switch as a switch, with its tick, and a command or a submenu as the
// toolkit's own menu item; their action chooses the item as a click does, once the menu is shut.
TEST_F(QtPopupMenuTest, SwitchesAreReadAsCheckBoxesAndRadioButtons) {
    struct Row {
        const char* name;
        QAccessible::Role role;
    };
    // These two openings bring the ticks up to date and also leave the first two entries in the
    // event list checked at the end.
    emit menu.Root()->aboutToShow();
    emit Submenu("effects")->aboutToShow();
    for (const auto& [name, role] :
         {Row{"alwaysOnTop", QAccessible::CheckBox}, Row{"scroll", QAccessible::RadioButton},
          Row{"fade", QAccessible::RadioButton}, Row{"quit", QAccessible::MenuItem},
          Row{"effects", QAccessible::MenuItem}}) {
        auto* item = ReadAsATool(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->role(), role) << name;
        EXPECT_EQ(item->state().checked, Action(name)->isChecked()) << name;
    }
    auto* onTop = ReadAsATool("alwaysOnTop");
    EXPECT_EQ(onTop->text(QAccessible::Name), "Toujours visible");
    EXPECT_TRUE(onTop->state().checked);
    EXPECT_TRUE(onTop->state().checkable);
    EXPECT_EQ(onTop->parent()->object(), Submenu("configuration"));

    menu.Popup({20, 30});
    onTop->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(menu.Root()->isVisible());
    // The first two entries come from the signals emitted above, the second "opened" from Popup,
    // and the last two from the toggle, in the same order as for a key press.
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "open effects", "opened", "closed", "chosen alwaysOnTop"}));
}

} // namespace
} // namespace zorvel

int main(int argc, char** argv) {
    // Menus need no screen for these tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform has to be settled before this line, because QApplication loads its platform
    // plugin while it is being constructed. A value already set in the environment is kept.
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
