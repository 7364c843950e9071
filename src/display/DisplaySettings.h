#pragma once

#include "platform/BandState.h"

namespace zorvel {

// The three transition effects, numbered as the preferences keep them.
enum class Effect { Scroll = 1, Fade = 2, Telex = 3 };

namespace colours {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Lime{0, 255, 0};
constexpr Rgb Black{0, 0, 0};
} // namespace colours

// The band's own settings that the rotation and the effects read: the chosen effect, the
// positions of the current layout, the active-window option and the headline's font size.
struct DisplaySettings {
    Effect effect = Effect::Scroll;
    bool titleShown = true;
    int ScrollStartTop = 60;
    int ScrollEndTop = -14;
    int FixedTop = 19;
    bool activeWindowOn = false;
    int headlineFontPoints = 8;
};

} // namespace zorvel
