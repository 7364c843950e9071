#include "retrieval/RefreshTiming.h"

#include <algorithm>
#include <limits>

namespace zorvel {

int RefreshIntervalMs(int minutes) {
    const long long milliseconds = static_cast<long long>(minutes) * 60000;
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, std::numeric_limits<int>::max()));
}

void FollowRefresh(Timer& refresher, const Settings& settings) {
    const int interval = RefreshIntervalMs(settings.refresh);
    if (refresher.Interval() != interval) refresher.SetInterval(interval);
}

} // namespace zorvel
