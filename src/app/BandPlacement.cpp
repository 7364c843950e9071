#include "app/BandPlacement.h"

#include <algorithm>

namespace zorvel {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Far past any screen, yet far enough from the limits of an int that a band's size adds to it.
constexpr int kFarthest = 1 << 24;

// A saved place comes from a file anyone may edit.
Point Clamped(Point point) {
    return {std::clamp(point.x, -kFarthest, kFarthest), std::clamp(point.y, -kFarthest, kFarthest)};
}

} // namespace

Point StartPosition(const std::optional<Point>& saved, Size band, const Screens& screens) {
    if (saved) {
        const Point at = Clamped(*saved);
        const Rect placed{at.x, at.y, at.x + band.width, at.y + band.height};
        // With no screen known there is nothing to judge the place by.
        if (screens.all.empty() || std::any_of(screens.all.begin(), screens.all.end(),
                                               [&](const Rect& screen) { return Overlaps(placed, screen); }))
            return at;
    }
    const Rect& area = screens.primaryAvailable;
    return {area.left + (area.right - area.left - band.width) / 2,
            area.top + (area.bottom - area.top - band.height) / 2};
}

} // namespace zorvel
