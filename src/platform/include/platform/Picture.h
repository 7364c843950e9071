#pragma once

#include "platform/BandState.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace zorvel {

// A picture as the region builder reads it: its colours row by row, top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    // One bit per pixel: such a picture's transparent colour is white.
    bool monochrome = false;
    std::vector<Rgb> pixels;

    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a binary portable bitmap ("P4"): black pixels are set bits, rows padded to a byte.
Picture ReadPortableBitmap(std::string_view bytes);

} // namespace zorvel
