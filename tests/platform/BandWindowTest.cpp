/*
 * Sends Qt events straight to the band and its children and checks what comes out on the BandMouse
 * side. The fixture is itself the receiver: its constructor applies a state and then registers the
 * fixture, and the calls it records become short text lines in one shared list. Events go through
 * sendEvent, which delivers before it returns, so a test can compare that list at once without
 * running an event loop. The accessibility test fills the same list through the actions an
 * assistive tool would call.
 */
#include "platform/qt/BandWindow.h"

#include "base/Cp1252.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

const char* NameOf(BandPart part) {
    switch (part) {
    case BandPart::Headline:
        return "headline";
    case BandPart::Logo:
        return "logo";
    case BandPart::Clock:
        return "clock";
    case BandPart::Window:
        break;
    }
    return "window";
}

// The band under the offscreen platform, with a headline where the fade and the telex put it
// and the clock showing: the events its children get must reach the application named by part.
class BandWindowTest : public testing::Test, public BandMouse {
protected:
    // The state goes in before a test body runs, so the children have their texts and places when
    // events are sent. Being a base of the fixture, the BandMouse outlives the band member it is
    // handed to.
    BandWindowTest() {
        BandState state;
        state.position = {200, 300};
        state.visible = true;
        state.headline.text = "Un titre";
        state.headline.position = {5, 19};
        state.clock.text = "12:34:56";
        band.Apply(state);
        band.SetMouse(*this);
    }

    // The headline's enter and leave come from the window system's own cursor, not from the
    // events these tests send.
    void HeadlineEnter() override {}
    void HeadlineLeave() override {}
    void BandEnter() override { events.push_back("enter band"); }
    void BandLeave() override { events.push_back("leave band"); }
    // The button is left out of the record, so these tests don't tell a left press from a right
    // one.
    void Press(BandPart part, MouseButton, Point at) override { Record("press", part, at); }
    void Move(BandPart part, Point at) override { Record("move", part, at); }
    void Release(BandPart part, MouseButton, Point at) override { Record("release", part, at); }
    void DoubleClick(BandPart part) override { events.push_back(std::string("double ") + NameOf(part)); }
    // The call carries no part, so the line reads "menu window" whichever child the event was sent
    // to.
    void ContextMenu(Point at) override { Record("menu", BandPart::Window, at); }
    void HeadlineActivated() override { events.push_back("activated"); }

    QWidget* Child(const char* name) { return band.findChild<QWidget*>(name); }

    void Send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button) {
        // In Qt the held buttons are the state after the event: a press includes its own button, a
        // release no longer does. A move passes NoButton, so nothing is held.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // A press on the headline at 12,34 gives "press headline 12,34".
    void Record(const char* what, BandPart part, Point at) {
        events.push_back(std::string(what) + " " + NameOf(part) + " " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
    }

    BandWindow band;
    std::vector<std::string> events;
};

TEST_F(BandWindowTest, PartsAreTheTopmostChildAtThePoint) {
    const auto clock = Child("clock")->geometry().center();
    // The headline's position is (5, 19), so x = 2 falls to its left, on the bare window. The
    // clock's point comes from its geometry rather than from fixed numbers.
    const std::pair<QPoint, BandPart> cases[] = {
        {{150, 40}, BandPart::Headline},
        // The title strip covers the headline's top rows; the logo lets the mouse through to it.
        {{150, 19}, BandPart::Logo},
        {{20, 5}, BandPart::Logo},
        {clock, BandPart::Clock},
        {{150, 65}, BandPart::Window},
        {{2, 40}, BandPart::Window},
    };
    for (const auto& [point, part] : cases)
        EXPECT_STREQ(NameOf(band.PartAt(point)), NameOf(part)) << point.x() << "," << point.y();
}

TEST_F(BandWindowTest, TheChildrensMouseReachesTheBandInScreenCoordinates) {
    auto* headline = Child("headline");
    Send(headline, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    Send(headline, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    Send(headline, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    // Qt sends this event in place of the second press of a double click, so the band has to
    // report both: "double headline", then "press headline". The release that follows then has its
    // press.
    Send(headline, QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
    Send(headline, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    auto* title = Child("titlePanel");
    Send(title, QEvent::MouseMove, {20, 5}, Qt::NoButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {20, 5}, title->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(title, &menu);

    // The expected points go through the same mapToGlobal as the sent ones, so the test doesn't
    // depend on where the window lands.
    const auto at = headline->mapToGlobal(QPoint(10, 10));
    const auto where = " " + std::to_string(at.x()) + "," + std::to_string(at.y());
    const auto logo = title->mapToGlobal(QPoint(20, 5));
    const auto onLogo = " " + std::to_string(logo.x()) + "," + std::to_string(logo.y());
    // The whole list is compared, so an extra, missing or swapped report fails too. Five headline
    // events give six lines, as the double click gives two.
    EXPECT_EQ(events, (std::vector<std::string>{"move headline" + where, "press headline" + where,
                                                "release headline" + where, "double headline",
                                                "press headline" + where, "release headline" + where,
                                                "move logo" + onLogo, "menu window" + onLogo}));
}

// From the keyboard the menu opens over the middle of the band, by the Menu key as by Shift+F10.
TEST_F(BandWindowTest, TheMenuKeysOpenTheMenuOverTheBand) {
    const auto middle = band.mapToGlobal(band.rect().center());
    const auto where = " " + std::to_string(middle.x()) + "," + std::to_string(middle.y());
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, band.rect().center(), middle);
    QApplication::sendEvent(&band, &menuKey);
    // Of the four events sent, only two may leave a line: the Menu key's and Shift+F10's.
    for (auto modifiers : {Qt::ShiftModifier, Qt::NoModifier, Qt::ControlModifier}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F10, modifiers);
        QApplication::sendEvent(&band, &key);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"menu window" + where, "menu window" + where}))
        << "F10 alone or with Ctrl is not the menu";
}

// Assistive tools read a window named as the program, holding the whole headline and the clock
// as texts and nothing of the pictures; the headline's action opens its link, the window's its
// menu.
TEST_F(BandWindowTest, AssistiveToolsReadTheHeadlineAndDoItsAction) {
    // The telex is caught midway: the headline's text is "Un ti_" while shownHeadline holds the
    // whole title, and the accessible name must be the whole one.
    BandState telex;
    telex.visible = true;
    telex.headline.text = "Un ti_";
    telex.shownHeadline = FromUtf8("Un titre écrit");
    telex.clock.text = "12:34:56";
    band.Apply(telex);

    auto* window = QAccessible::queryAccessibleInterface(&band);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Zorvel");
    ASSERT_EQ(window->childCount(), 2) << "the pictures and panels are left out";
    auto* headline = window->child(0);
    auto* clock = window->child(1);
    EXPECT_EQ(headline->role(), QAccessible::StaticText);
    EXPECT_EQ(headline->text(QAccessible::Name), QString::fromUtf8("Un titre écrit"));
    EXPECT_EQ(clock->text(QAccessible::Name), "12:34:56");
    // Going from a child back to its index and its parent must agree with child(), as tools walk
    // the tree both ways.
    EXPECT_EQ(window->indexOfChild(clock), 1);
    EXPECT_EQ(clock->parent(), window);

    auto* action = headline->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(clock->actionInterface()->actionNames().isEmpty());
    // The window's menu action must ask for the menu at the middle of the band, as the menu keys
    // do.
    window->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    const auto middle = band.mapToGlobal(band.rect().center());
    EXPECT_EQ(events, (std::vector<std::string>{"activated", "menu window " + std::to_string(middle.x()) +
                                                                 "," + std::to_string(middle.y())}));
}

// A sleeping band wakes, and a frozen headline moves on, from these two alone.
TEST_F(BandWindowTest, TheCursorCrossingTheOutlineReachesTheBand) {
    QEnterEvent enter({10, 10}, {10, 10}, band.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&band, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&band, &leave);
    EXPECT_EQ(events, (std::vector<std::string>{"enter band", "leave band"}));
}

} // namespace
} // namespace zorvel
