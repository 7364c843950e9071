// The fake platform's simulated clock: its timers, its posted messages and the time formats.
#include "platform/Dispatch.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>

namespace zorvel {

class FakePlatform::FakeTimer : public Timer {
public:
    FakeTimer(FakePlatform& platform, std::string name, int interval, bool enabled,
              std::function<void()> onTick)
        : platform_(platform), name_(std::move(name)), interval_(interval), onTick_(std::move(onTick)) {
        SetEnabled(enabled);
    }
    ~FakeTimer() override { std::erase(platform_.timers_, this); }

    void SetInterval(int milliseconds) override {
        interval_ = milliseconds;
        Restart();
    }
    void SetEnabled(bool enabled) override {
        enabled_ = enabled;
        Restart();
    }
    int Interval() const override { return interval_; }
    bool Enabled() const override { return enabled_; }

    const std::string& Name() const { return name_; }
    bool Due(std::int64_t until) const { return enabled_ && interval_ > 0 && deadline_ <= until; }
    std::int64_t Deadline() const { return deadline_; }

    void Fire() {
        platform_.now_ = std::max(platform_.now_, deadline_);
        deadline_ = platform_.now_ + interval_;
        ++platform_.ticks[name_];
        Deliver(name_ + " timer", onTick_);
    }

private:
    // As with a real timer, changing the interval or enabling starts the countdown again.
    void Restart() { deadline_ = platform_.now_ + interval_; }

    FakePlatform& platform_;
    std::string name_;
    int interval_;
    bool enabled_ = false;
    std::int64_t deadline_ = 0;
    std::function<void()> onTick_;
};

FakePlatform::~FakePlatform() = default;

std::unique_ptr<Timer> FakePlatform::CreateTimer(const std::string& name, int intervalMs, TimerStart start,
                                                 std::function<void()> onTick) {
    const bool enabled = start == TimerStart::Running;
    auto timer = std::make_unique<FakeTimer>(*this, name, intervalMs, enabled, std::move(onTick));
    timers_.push_back(timer.get());
    Record("timer " + name + " " + std::to_string(intervalMs) + (enabled ? " on" : " off"));
    return timer;
}

const Timer* FakePlatform::FindTimer(const std::string& name) const {
    for (auto* timer : timers_)
        if (timer->Name() == name) return timer;
    return nullptr;
}

void FakePlatform::ProcessMessages() {
    // What is due now, and no more: a blocking pause in a handler moves the clock on, and
    // chasing it would run the effect timer for ever.
    const auto until = now_;
    while (RunNextDue(until)) {
    }
}

void FakePlatform::Advance(int milliseconds) {
    const auto until = now_ + milliseconds;
    while (RunNextDue(until)) {
    }
    // A blocking pause inside a handler may have carried the clock past the end already.
    now_ = std::max(now_, until);
}

void FakePlatform::PostAt(std::int64_t timeMs, std::function<void()> action) {
    posted_.push_back({std::max(timeMs, now_), sequence_++, std::move(action)});
}

// Runs the earliest timer tick or posted message due by `until`; false when none is due.
bool FakePlatform::RunNextDue(std::int64_t until) {
    FakeTimer* timer = nullptr;
    for (auto* candidate : timers_)
        if (candidate->Due(until) && (!timer || candidate->Deadline() < timer->Deadline())) timer = candidate;
    auto message = std::min_element(posted_.begin(), posted_.end(), [](const Posted& a, const Posted& b) {
        return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
    });
    bool messageDue = message != posted_.end() && message->time <= until;
    if (messageDue && (!timer || message->time <= timer->Deadline())) {
        auto action = std::move(message->action);
        now_ = std::max(now_, message->time);
        posted_.erase(message);
        Deliver("posted message", action);
        return true;
    }
    if (!timer) return false;
    timer->Fire();
    return true;
}

namespace {

std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

} // namespace

std::string FakePlatform::ShortDate(const LocalDateTime& moment) {
    return TwoDigits(moment.day) + dateSeparator + TwoDigits(moment.month) + dateSeparator +
           std::to_string(moment.year);
}

std::string FakePlatform::LongTime(const LocalDateTime& moment) {
    return TwoDigits(moment.hour) + ":" + TwoDigits(moment.minute) + ":" + TwoDigits(moment.second);
}

// Time passes, and nothing runs while it does: timers due meanwhile fire once, afterwards.
void FakePlatform::Pause(int milliseconds) {
    now_ += milliseconds;
    Record("pause " + std::to_string(milliseconds));
    if (onPause) onPause(milliseconds);
}

} // namespace zorvel
