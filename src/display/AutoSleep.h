#pragma once

namespace zorvel {

// The automatic sleep, through which the band withdraws when it has nothing new to show.
// Until it is built the band never withdraws; the rotation already tells it what it needs.
class AutoSleep {
public:
    // The rotation went past the last entry of the script and started over.
    void EndOfPass();
    // A headline was shown: the band must be, or come back, in view.
    void WakeUp();
};

} // namespace zorvel
