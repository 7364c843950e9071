#pragma once

#include "platform/Picture.h"

#include <vector>

namespace zorvel {

// A set of window pixels, the union of its rectangles. Empty means no region at all: a window
// given none keeps its full rectangle.
using Region = std::vector<Rect>;

// The region of a picture's opaque pixels: one rectangle per run of them in a row. The
// transparent colour is white for a one-bit picture and the bottom-left pixel's otherwise.
Region PictureToRegion(const Picture& picture);

// The pixels of exactly one colour, as one-pixel-high runs: the colour key's holes.
Region ColourRegion(const Picture& picture, Rgb colour);

long RegionArea(const Region& region);

} // namespace zorvel
