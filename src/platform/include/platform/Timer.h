#pragma once

namespace zorvel {

// A repeating timer on the one GUI thread. Its handler is given when it is created.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void SetInterval(int milliseconds) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int Interval() const = 0;
    virtual bool Enabled() const = 0;
};

// Enabling a timer starts its countdown again; this starts a stopped one and leaves a running
// one counting.
inline void StartIfStopped(Timer& timer) {
    if (!timer.Enabled()) timer.SetEnabled(true);
}

} // namespace zorvel
