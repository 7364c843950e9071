#include "platform/qt/BandWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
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
    void Press(BandPart part, MouseButton, Point at) override { Record("press", part, at); }
    void Move(BandPart part, Point at) override { Record("move", part, at); }
    void Release(BandPart part, MouseButton, Point at) override { Record("release", part, at); }
    void DoubleClick(BandPart part) override { events.push_back(std::string("double ") + NameOf(part)); }
    void ContextMenu(Point at) override { Record("menu", BandPart::Window, at); }

    QWidget* Child(const char* name) { return band.findChild<QWidget*>(name); }

    void Send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    void Record(const char* what, BandPart part, Point at) {
        events.push_back(std::string(what) + " " + NameOf(part) + " " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
    }

    BandWindow band;
    std::vector<std::string> events;
};

TEST_F(BandWindowTest, PartsAreTheTopmostChildAtThePoint) {
    const auto clock = Child("clock")->geometry().center();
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
    Send(headline, QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
    Send(headline, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    auto* title = Child("Panel1");
    Send(title, QEvent::MouseMove, {20, 5}, Qt::NoButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {20, 5}, title->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(title, &menu);

    const auto at = headline->mapToGlobal(QPoint(10, 10));
    const auto where = " " + std::to_string(at.x()) + "," + std::to_string(at.y());
    const auto logo = title->mapToGlobal(QPoint(20, 5));
    const auto onLogo = " " + std::to_string(logo.x()) + "," + std::to_string(logo.y());
    EXPECT_EQ(events, (std::vector<std::string>{"move headline" + where, "press headline" + where,
                                                "release headline" + where, "double headline",
                                                "press headline" + where, "release headline" + where,
                                                "move logo" + onLogo, "menu window" + onLogo}));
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
