/*
 * Moves program windows off the band and lists those on show. MoveClearOfBand works out a window's
 * frame, real or estimated, and lets PlaceClearOf choose its corner.
 */
#include "platform/qt/WindowClearance.h"

#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QScreen>

namespace zorvel {
namespace {

// What the window manager's frame is taken to add around a window not shown yet.
constexpr QMargins kFrameAllowance{4, 32, 4, 4};

} // namespace

// Right and bottom lie just past the area: a QRect at 10,20 sized 100 by 50 gives 10, 20, 110, 70,
// where QRect::right() would say 109.
Rect ToRect(const QRect& area) {
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void MoveClearOfBand(QWidget& window, const QWidget& band) {
    if (!band.isVisible()) return;
    auto* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    QPoint offset;
    if (!window.isVisible()) {
        window.adjustSize();
        frame = window.geometry();
        // A window nobody has placed is assumed to open in the centre.
        if (!window.testAttribute(Qt::WA_Moved)) frame.moveCenter(area.center());
        frame = frame.marginsAdded(kFrameAllowance);
        // Leads from the estimated frame's corner back to the window's own: 100,200 widens to
        // 96,168, and adding 4,32 returns it.
        offset = {kFrameAllowance.left(), kFrameAllowance.top()};
    }
    const Point at = PlaceClearOf(ToRect(frame), ToRect(band.frameGeometry()), ToRect(area));
    if (at.x != frame.left() || at.y != frame.top()) window.move(QPoint(at.x, at.y) + offset);
}

// Menus and tooltips are left out, as is the band. The pointers are not owned.
std::vector<QWidget*> ShownProgramWindows(const QWidget& band) {
    std::vector<QWidget*> shown;
    for (auto* widget : QApplication::topLevelWidgets()) {
        const auto type = widget->windowType();
        if (widget != &band && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            shown.push_back(widget);
    }
    return shown;
}

} // namespace zorvel
