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

} // namespace zorvel
