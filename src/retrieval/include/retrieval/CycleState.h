#pragma once

#include "http/FailureTip.h"
#include "retrieval/HeadlineBoard.h"

#include <vector>

namespace zorvel {

// The fetch cycle's own state, which the band and the shell read.
struct CycleState {
    // A cycle runs; another asked for meanwhile does nothing.
    bool cycleBusy = false;
    // The check-in with the service host succeeded once; it is not made again.
    bool checkInDone = false;
    // A cycle has reached a title entry: the band stops saying it is fetching.
    bool titlesSeen = false;
    // The page entries whose request failed in this cycle, in the order of the script.
    std::vector<FailedPage> failedPages;
    // What the pages said: the headlines and links of the script's entries.
    HeadlineBoard board;
};

} // namespace zorvel
