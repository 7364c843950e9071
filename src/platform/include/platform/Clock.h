#pragma once

#include "platform/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zorvel {

// A moment of local time, as the user's clock shows it.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// Whether a new timer runs from the start or waits to be enabled.
enum class TimerStart { Stopped, Running };

// Time, timers and the message loop.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::unique_ptr<Timer> CreateTimer(const std::string& name, int intervalMs, TimerStart start,
                                               std::function<void()> onTick) = 0;
    // Runs the window messages waiting now, once.
    virtual void ProcessMessages() = 0;
    // Blocks the thread: no message, timer or repaint runs meanwhile.
    virtual void Pause(int milliseconds) = 0;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t NowMs() = 0;

    virtual LocalDateTime LocalNow() = 0;
    // Dates and times as the user's regional settings write them.
    virtual std::string ShortDate(const LocalDateTime& moment) = 0;
    virtual std::string LongTime(const LocalDateTime& moment) = 0;
};

} // namespace zorvel
