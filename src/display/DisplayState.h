#pragma once

#include "platform/BandState.h"

#include <map>
#include <string>

namespace zorvel {

namespace colours {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Lime{0, 255, 0};
constexpr Rgb Black{0, 0, 0};
} // namespace colours

// Where the headline scrolls from and to, and where it stands still, in the band layout in force.
struct HeadlinePositions {
    int ScrollStartTop = 60;
    int ScrollEndTop = -14;
    int FixedTop = 19;
};

// What the band did with one title entry's headline. The counts of the headline board it was
// kept against tell a new headline, or a new change, from the one it has seen.
struct HeadlineShows {
    // The board's count of new headlines when the count of shows began.
    unsigned NewHeadlines = 0;
    int Count = 0;
    // The board's count of changes when an effect last finished the headline.
    unsigned FinishedChanges = 0;
};

// The state of the rotation and the effects, which the band's display owns and its parts share.
struct DisplayState {
    // The title entry on the band; -1 before the first.
    int DisplayIndex = -1;
    // A headline was shown in this pass of the rotation: the band does not withdraw.
    bool ShownThisPass = false;
    std::string LastShownText;
    // By the title entry's index in the script.
    std::map<int, HeadlineShows> Shows;
    HeadlinePositions Positions;

    bool FadeRising = true;
    int FadeLevel = 0;
    int TelexCount = 0;
    std::string TelexText;

    // An effect step runs: a tick that comes meanwhile (from a pause's messages) does nothing.
    bool TickBusy = false;
    // While the cursor rests on the headline the effects stand still.
    bool MouseOverHeadline = false;
    // The second press of a double click that opened a link starts no drag.
    bool IgnoreNextPress = false;
};

} // namespace zorvel
