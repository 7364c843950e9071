#pragma once

#include "platform/BandState.h"

#include <vector>

namespace zorvel {

// The pixels kept between a window moved out of the way and what it keeps clear of.
inline constexpr int kClearanceGap = 8;

bool Overlaps(const Rect& a, const Rect& b);

// The smallest rectangle holding all of them; an empty one for none.
Rect Around(const std::vector<Rect>& rects);

// Where a window (frame included) goes so that it does not overlap `keep`, staying within
// `area`: where it is when it does not overlap; else just below `keep`, or above it, or on its
// right, or on its left, the first place where it fits, moved along the other axis only to stay
// within the area; else where it is, as nowhere on the area is clear.
Point PlaceClearOf(const Rect& window, const Rect& keep, const Rect& area);

} // namespace zorvel
