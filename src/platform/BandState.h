#pragma once

#include <cstdint>
#include <string>

namespace zorvel {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// A text label of the band, as the application wants it drawn. Text is Windows-1252.
struct LabelState {
    std::string text;
    Point position;
    Size size;
    Rgb color{255, 255, 255};
    int fontPixels = 11;
    bool visible = true;
    bool operator==(const LabelState&) const = default;
};

// Everything the band window shows, held by the application; the platform mirrors it.
struct BandState {
    Point position;
    Size size{320, 69};
    bool visible = false;
    bool stayOnTop = true;
    bool alphaBlend = false;
    int alphaValue = 255;
    LabelState headline{"", {5, 40}, {272, 40}};
    bool operator==(const BandState&) const = default;
};

} // namespace zorvel
