#include "platform/WindowPlacement.h"

#include <algorithm>

namespace zorvel {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Around(const std::vector<Rect>& rects) {
    if (rects.empty()) return {};
    Rect whole = rects.front();
    for (const auto& rect : rects) {
        whole.left = std::min(whole.left, rect.left);
        whole.top = std::min(whole.top, rect.top);
        whole.right = std::max(whole.right, rect.right);
        whole.bottom = std::max(whole.bottom, rect.bottom);
    }
    return whole;
}

namespace {

// The start of a span of that length moved into [low, high) as little as it takes; the low end
// wins when the span is longer.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

Point PlaceClearOf(const Rect& window, const Rect& keep, const Rect& area) {
    const Point where{window.left, window.top};
    if (!Overlaps(window, keep)) return where;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int x = Within(window.left, width, area.left, area.right);
    const int y = Within(window.top, height, area.top, area.bottom);
    const Point candidates[] = {{x, keep.bottom + kClearanceGap},
                                {x, keep.top - kClearanceGap - height},
                                {keep.right + kClearanceGap, y},
                                {keep.left - kClearanceGap - width, y}};
    for (const auto& at : candidates) {
        const Rect placed{at.x, at.y, at.x + width, at.y + height};
        if (placed.left >= area.left && placed.top >= area.top && placed.right <= area.right &&
            placed.bottom <= area.bottom && !Overlaps(placed, keep))
            return at;
    }
    return where;
}

} // namespace zorvel
