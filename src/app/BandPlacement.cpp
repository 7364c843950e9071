#include "app/BandPlacement.h"

#include <algorithm>

namespace zorvel {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

Point StartPosition(const std::optional<Point>& saved, Size band, const Screens& screens) {
    if (saved) {
        const Rect placed{saved->x, saved->y, saved->x + band.width, saved->y + band.height};
        // With no screen known there is nothing to judge the place by.
        if (screens.all.empty() || std::any_of(screens.all.begin(), screens.all.end(),
                                               [&](const Rect& screen) { return Overlaps(placed, screen); }))
            return *saved;
    }
    const Rect& area = screens.primaryAvailable;
    return {area.left + (area.right - area.left - band.width) / 2,
            area.top + (area.bottom - area.top - band.height) / 2};
}

} // namespace zorvel
