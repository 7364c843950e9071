#include "platform/qt/WindowClearance.h"

#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

// A band centred on the screen and a window of the program the size of a message box.
class WindowClearance : public testing::Test {
protected:
    WindowClearance() {
        area = QGuiApplication::primaryScreen()->availableGeometry();
        band.setWindowFlags(Qt::FramelessWindowHint);
        band.setFixedSize(320, 69);
        band.move(area.center() - band.rect().center());
        window.setFixedSize(300, 100);
    }
    bool UnderTheBand() const {
        return Overlaps(ToRect(window.frameGeometry()), ToRect(band.frameGeometry()));
    }

    QRect area;
    QWidget band;
    QWidget window;
};

TEST_F(WindowClearance, AWindowShownOverTheBandComesOutFromUnderIt) {
    band.show();
    // Not shown yet, the window would be centred, under the band.
    MoveClearOfBand(window, band);
    window.show();
    EXPECT_FALSE(UnderTheBand()) << "at " << window.x() << "," << window.y();
    EXPECT_TRUE(area.contains(window.frameGeometry()));

    // Shown already and moved back under it.
    window.move(band.pos());
    MoveClearOfBand(window, band);
    EXPECT_FALSE(UnderTheBand());
}

TEST_F(WindowClearance, NothingMovesWhileTheBandIsHiddenOrClearOfTheWindow) {
    window.move(band.pos());
    MoveClearOfBand(window, band);
    EXPECT_EQ(window.pos(), band.pos()) << "the band hidden";

    band.show();
    window.move(area.topLeft());
    window.show();
    MoveClearOfBand(window, band);
    EXPECT_EQ(window.pos(), area.topLeft());
}

} // namespace
} // namespace zorvel
