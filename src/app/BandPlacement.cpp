#include "app/BandPlacement.h"

#include "platform/WindowPlacement.h"

#include <algorithm>
#include <iterator>

namespace zorvel {
namespace {

// Far past any screen, yet far enough from the limits of an int that a band's size adds to it.
constexpr int kFarthest = 1 << 24;

// A saved place comes from a file anyone may edit.
Point Clamped(Point point) {
    return {std::clamp(point.x, -kFarthest, kFarthest), std::clamp(point.y, -kFarthest, kFarthest)};
}

} // namespace

Point StartPosition(const std::optional<Point>& saved, Size band, const Screens& screens,
                    const std::vector<Rect>& shownWindows) {
    if (saved) {
        const Point at = Clamped(*saved);
        const Rect placed{at.x, at.y, at.x + band.width, at.y + band.height};
        // With no screen known there is nothing to judge the place by.
        if (screens.all.empty() || std::any_of(screens.all.begin(), screens.all.end(),
                                               [&](const Rect& screen) { return Overlaps(placed, screen); }))
            return at;
    }
    const Rect& area = screens.primaryAvailable;
    const Point centre{area.left + (area.right - area.left - band.width) / 2,
                       area.top + (area.bottom - area.top - band.height) / 2};
    const Rect centred{centre.x, centre.y, centre.x + band.width, centre.y + band.height};
    std::vector<Rect> covered;
    std::copy_if(shownWindows.begin(), shownWindows.end(), std::back_inserter(covered),
                 [&](const Rect& window) { return Overlaps(window, centred); });
    return PlaceClearOf(centred, Around(covered), area);
}

} // namespace zorvel
