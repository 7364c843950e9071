#pragma once

#include "config/Settings.h"
#include "platform/Timer.h"

namespace zorvel {

// Refresher's interval for a refresh in minutes; 0 (no automatic cycle) for 0 or less.
int RefreshIntervalMs(int minutes);
// The one place the refresher gets its interval. Setting an interval restarts the countdown, so
// only a new interval is set: the interval in force leaves the next cycle where it was.
void FollowRefresh(Timer& refresher, const Settings& settings);

} // namespace zorvel
