#pragma once

#include "transition/TransitionEffect.h"

#include <map>
#include <string>

namespace zorvel {

// What the band did with one title entry's headline. The counts of the headline board it was
// kept against tell a new headline, or a new change, from the one it has seen.
struct HeadlineShows {
    // The board's count of new headlines when the count of shows began.
    unsigned newHeadlines = 0;
    int count = 0;
    // The board's count of changes when an effect last finished the headline.
    unsigned finishedChanges = 0;
};

// The state of the rotation and the effects, which the band's display owns and its parts share;
// each transition keeps its own counters.
struct DisplayState {
    // The title entry on the band; -1 before the first.
    int displayIndex = -1;
    // A headline was shown in this pass of the rotation: the band does not withdraw.
    bool shownThisPass = false;
    std::string lastShownText;
    // By the title entry's index in the script.
    std::map<int, HeadlineShows> shows;
    HeadlinePositions positions;

    // An effect step runs: a tick that comes meanwhile (from a pause's messages) does nothing.
    bool tickBusy = false;
    // While the cursor rests on the headline the effects stand still.
    bool mouseOverHeadline = false;
    // The second press of a double click that opened a link starts no drag.
    bool ignoreNextPress = false;
};

} // namespace zorvel
