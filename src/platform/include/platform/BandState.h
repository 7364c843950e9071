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

// A rectangle of pixels; the right and bottom edges are not included.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class HorizontalAlignment { Left, Centre };
enum class VerticalLayout { Top, Centre };

// A text label of the band, as the application wants it drawn.
struct LabelState {
    std::string text;
    Point position;
    // An empty size means the label is sized to its text.
    Size size;
    Rgb color{255, 255, 255};
    int fontPixels = 11;
    HorizontalAlignment alignment = HorizontalAlignment::Centre;
    VerticalLayout layout = VerticalLayout::Centre;
    bool visible = true;
    bool operator==(const LabelState&) const = default;
};

// Everything the band window shows that the application decides, held by the application; the
// platform mirrors it. The pictures, the panels and their places are fixed by the window itself.
struct BandState {
    Point position;
    Size size{320, 69};
    bool visible = false;
    bool stayOnTop = true;
    bool alphaBlend = false;
    int alphaValue = 255;
    // The headline: word-wrapped "Arial", drawn under the two panels.
    LabelState headline{.text = "", .position = {5, 40}, .size = {272, 40}};
    // The clock on the title panel: fixed-pitch, seven pixels high.
    LabelState clock{.text = "",
                     .position = {240, 10},
                     .size = {},
                     .fontPixels = 7,
                     .alignment = HorizontalAlignment::Left,
                     .layout = VerticalLayout::Top};
    // The whole headline the band is showing, as assistive tools read and announce it: it changes
    // once a headline, while the label may show it a letter at a time.
    std::string shownHeadline;
    // The band layout: the top of the background picture, and whether the left, right and
    // bottom pictures are shown (they frame the band only when the title is shown).
    int backgroundTop = 21;
    bool framePicturesVisible = true;
    bool operator==(const BandState&) const = default;
};

} // namespace zorvel
