#include "platform/qt/QtPopupMenu.h"

#include "config/SettingsMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

class QtPopupMenuTest : public testing::Test {
protected:
    QAction* Action(const char* name) { return menu.Action(model.Find(name)); }
    QMenu* Submenu(const char* name) { return Action(name)->menu(); }

    MenuModel model = BuildBandMenu();
    std::vector<std::string> events;
    QtPopupMenu menu{
        model,
        {.opened = [this] { events.push_back("opened"); },
         .closed = [this] { events.push_back("closed"); },
         .submenuOpening = [this](MenuItemId id) { events.push_back("open " + model.Item(id).Name); },
         .chosen = [this](MenuItemId id) { events.push_back("chosen " + model.Item(id).Name); }}};
};

TEST_F(QtPopupMenuTest, MirrorsCaptionsKindsAndRadioGroups) {
    const auto actions = menu.Root()->actions();
    ASSERT_EQ(actions.size(), 10);
    EXPECT_EQ(actions[0]->text(), "Configuration");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(Action("MNU_About")->text(), QString::fromUtf8("À &propos..."));
    EXPECT_EQ(Action("MNU_NoSleep")->text(), QString::fromUtf8("Désactivé"));
    EXPECT_FALSE(Action("MNU_Exit")->isCheckable());

    // Radio items share an exclusive group per submenu and group number.
    auto* titles = Action("MNU_SaveOnDisk")->actionGroup();
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(Action("MNU_SaveAllOnDisk")->actionGroup(), titles);
    EXPECT_NE(Action("MNU_SaveNothingDisk")->actionGroup(), titles);
    EXPECT_NE(titles->exclusionPolicy(), QActionGroup::ExclusionPolicy::None);
    EXPECT_EQ(Action("MNU_Fade")->actionGroup(), Action("MNU_Scroll")->actionGroup());
    EXPECT_NE(Action("MNU_Fade")->actionGroup(), Action("MNU_Trans0")->actionGroup());
    EXPECT_EQ(Action("MNU_ActiveWindow")->actionGroup(), nullptr);
    EXPECT_TRUE(Action("MNU_ActiveWindow")->isCheckable());
}

// A tray host that opens the menu by itself has the band shown before the menu counts as open.
TEST_F(QtPopupMenuTest, TheHookBeforeOpeningRunsBeforeTheOpeningIsReported) {
    menu.SetBeforeOpening([this] { events.push_back("before"); });
    emit menu.Root()->aboutToShow();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "opened"}));
}

TEST_F(QtPopupMenuTest, TicksAndVisibilityAreReadAsEachMenuOpens) {
    model.SetChecked(model.Find("MNU_NoSleep"), true);
    model.SetChecked(model.Find("MNU_SaveNothingDisk"), true);
    model.SetVisible(model.Find("MNU_Trans"), false);

    emit menu.Root()->aboutToShow();
    EXPECT_FALSE(Action("MNU_Trans")->isVisible());
    EXPECT_FALSE(Action("MNU_Title")->isVisible());
    EXPECT_TRUE(Action("MNU_Visible")->isChecked());

    emit Submenu("MNU_AutoSleep")->aboutToShow();
    EXPECT_TRUE(Action("MNU_NoSleep")->isChecked());
    EXPECT_FALSE(Action("MNU_SleepTrans")->isChecked());
    emit Submenu("MNU_SaveOnDiskMain")->aboutToShow();
    EXPECT_TRUE(Action("MNU_SaveNothingDisk")->isChecked());
    EXPECT_TRUE(Action("MNU_SaveOnDisk")->isChecked());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "open MNU_AutoSleep", "open MNU_SaveOnDiskMain"}));
}

TEST_F(QtPopupMenuTest, ReportsTheChoiceAfterTheMenuHasClosed) {
    menu.Popup({20, 30});
    ASSERT_TRUE(menu.Root()->isVisible());
    menu.Root()->setActiveAction(Action("MNU_Archive"));
    QTest::keyClick(menu.Root(), Qt::Key_Return);
    EXPECT_FALSE(menu.Root()->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "chosen MNU_Archive"}));
}

TEST_F(QtPopupMenuTest, LeavesTheTicksToTheApplication) {
    Action("MNU_Fade")->trigger();
    EXPECT_EQ(events, std::vector<std::string>{"chosen MNU_Fade"});
    EXPECT_TRUE(model.Item("MNU_Scroll").Checked);
    EXPECT_FALSE(model.Item("MNU_Fade").Checked);
}

} // namespace
} // namespace zorvel

int main(int argc, char** argv) {
    // Menus need no screen for these tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
