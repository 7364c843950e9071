/*
 * Stands in for the desktop with no real window or clock: time is the counter now_, which moves
 * only when a caller or a due event moves it. Timers and posted messages both run through
 * RunNextDue in order of time, so a run is repeatable. The input methods call the handlers the
 * application registered, while output is kept in plain fields and, for many calls, in a log
 * written by Record.
 */
#include "platform/fake/FakePlatform.h"

#include "platform/Dispatch.h"

#include <algorithm>

namespace zorvel {

// The caller owns the timer and the platform keeps only a raw pointer in timers_, which the
// destructor removes. The platform must therefore outlive its timers.
class FakePlatform::FakeTimer : public Timer {
public:
    FakeTimer(FakePlatform& owner, std::string name, int interval, bool enabled, std::function<void()> onTick)
        : owner_(owner), name_(std::move(name)), interval_(interval), onTick_(std::move(onTick)) {
        // Goes through the setter so that the first deadline is computed from now_ and the
        // interval.
        SetEnabled(enabled);
    }
    ~FakeTimer() override { std::erase(owner_.timers_, this); }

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
    // An interval of zero or less never comes due. Otherwise its deadline would stay at the
    // current time and the loops over RunNextDue would not end.
    bool Due(std::int64_t until) const { return enabled_ && interval_ > 0 && deadline_ <= until; }
    std::int64_t Deadline() const { return deadline_; }

    void Fire() {
        // Late ticks collapse into one. With an interval of 100, a deadline of 200 and now_
        // already at 550, the timer fires once and is next due at 650.
        owner_.now_ = std::max(owner_.now_, deadline_);
        // Set before the handler runs, so that a SetInterval or SetEnabled call inside it has the
        // last word on the next deadline.
        deadline_ = owner_.now_ + interval_;
        Deliver(name_ + " timer", onTick_);
    }

private:
    // As with a real timer, changing the interval or enabling starts the countdown again.
    void Restart() { deadline_ = owner_.now_ + interval_; }

    FakePlatform& owner_;
    std::string name_;
    int interval_;
    bool enabled_ = false;
    std::int64_t deadline_ = 0;
    std::function<void()> onTick_;
};

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

void FakePlatform::SetApplicationTitle(const std::string& title) {
    applicationTitle = title;
    Record("title " + title);
}

void FakePlatform::SetApplicationEvents(ApplicationEvents events) {
    events_ = std::move(events);
}

std::unique_ptr<Timer> FakePlatform::CreateTimer(const std::string& name, int intervalMs, bool enabled,
                                                 std::function<void()> onTick) {
    auto timer = std::make_unique<FakeTimer>(*this, name, intervalMs, enabled, std::move(onTick));
    timers_.push_back(timer.get());
    Record("timer " + name + " " + std::to_string(intervalMs) + (enabled ? " on" : " off"));
    return timer;
}

const Timer* FakePlatform::FindTimer(const std::string& name) const {
    // With equal names the timer created first is found; a destroyed timer is no longer in the
    // list.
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
    // The end is included. From 0, Advance(200) fires a 100 ms timer at 100 and at 200, and its
    // handler sees now_ at those times rather than at the end.
    const auto until = now_ + milliseconds;
    while (RunNextDue(until)) {
    }
    // A blocking pause inside a handler may have carried the clock past the end already.
    now_ = std::max(now_, until);
}

void FakePlatform::PostAt(std::int64_t timeMs, std::function<void()> action) {
    // A time already past becomes now, and the sequence number keeps messages for the same moment
    // in the order they were posted. Nothing runs until the next ProcessMessages or Advance.
    posted_.push_back({std::max(timeMs, now_), sequence_++, std::move(action)});
}

// Runs the earliest timer tick or posted message due by `until`; false when none is due.
bool FakePlatform::RunNextDue(std::int64_t until) {
    FakeTimer* timer = nullptr;
    // The strict comparison lets the timer created first win when deadlines are equal.
    for (auto* candidate : timers_)
        if (candidate->Due(until) && (!timer || candidate->Deadline() < timer->Deadline())) timer = candidate;
    auto message = std::min_element(posted_.begin(), posted_.end(), [](const Posted& a, const Posted& b) {
        return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
    });
    bool messageDue = message != posted_.end() && message->time <= until;
    // On a tie the message goes first: with both due at 300, the timer waits for the next call.
    if (messageDue && (!timer || message->time <= timer->Deadline())) {
        // The action is taken out and its entry erased before it runs, since it may call PostAt
        // and so change posted_ under the iterator.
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

void FakePlatform::UpdateBand(const BandState& state) {
    // Only changes of visibility and blending are logged; position and texts are just stored. The
    // old state must stay in band until these comparisons are done.
    if (state.visible != band.visible) Record(state.visible ? "band show" : "band hide");
    if (state.alphaBlend != band.alphaBlend) Record(state.alphaBlend ? "band blend on" : "band blend off");
    if (state.alphaValue != band.alphaValue) Record("band alpha " + std::to_string(state.alphaValue));
    band = state;
}

std::unique_ptr<PopupMenu> FakePlatform::CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) {
    return std::make_unique<FakePopupMenu>(model, std::move(events), popupMenus_);
}

void FakePlatform::ShowError(const std::string& text) {
    errors.push_back(text);
    Record("error " + text);
}

void FakePlatform::EndProcess() {
    processEnded = true;
    Record("end process");
}

void FakePlatform::EndSession() {
    Deliver("endOfSession", events_.endOfSession);
}

void FakePlatform::RequestClose() {
    Deliver("closeRequested", events_.closeRequested);
}

void FakePlatform::EnterHeadline() {
    Deliver("headlineEnter", bandEvents_.headlineEnter);
}

void FakePlatform::LeaveHeadline() {
    Deliver("headlineLeave", bandEvents_.headlineLeave);
}

void FakePlatform::MouseMove(BandPart part, Point at) {
    // Updated before the handler runs, so that code reading the cursor during the event finds the
    // event's position.
    cursor = at;
    Deliver("move", [&] {
        // The lambda passed on is never empty itself, so a handler that was not set has to be
        // checked for here.
        if (bandEvents_.move) bandEvents_.move(part, at);
    });
}

void FakePlatform::MousePress(BandPart part, Point at, MouseButton button) {
    cursor = at;
    Deliver("press", [&] {
        if (bandEvents_.press) bandEvents_.press(part, button, at);
    });
}

void FakePlatform::MouseRelease(BandPart part, Point at, MouseButton button) {
    cursor = at;
    Deliver("release", [&] {
        if (bandEvents_.release) bandEvents_.release(part, button, at);
    });
}

void FakePlatform::Click(BandPart part, Point at) {
    MousePress(part, at);
    MouseRelease(part, at);
}

void FakePlatform::MouseDoubleClick(BandPart part, Point at) {
    cursor = at;
    Deliver("doubleClick", [&] {
        if (bandEvents_.doubleClick) bandEvents_.doubleClick(part);
    });
    // No release is sent here. A whole double click is Click, then this, then MouseRelease.
    MousePress(part, at);
}

void FakePlatform::RightClick(BandPart part, Point at) {
    MousePress(part, at, MouseButton::Right);
    MouseRelease(part, at, MouseButton::Right);
    Deliver("contextMenu", [&] {
        if (bandEvents_.contextMenu) bandEvents_.contextMenu(at);
    });
}

// Time passes, and nothing runs while it does: timers due meanwhile fire once, afterwards.
void FakePlatform::Pause(int milliseconds) {
    now_ += milliseconds;
    Record("pause " + std::to_string(milliseconds));
    // Called once the clock has moved, so it sees the time after the pause.
    if (onPause) onPause(milliseconds);
}

std::string FakePlatform::WindowTitle(WindowId window) {
    auto found = windows.find(window);
    return found == windows.end() ? std::string() : found->second;
}

void FakePlatform::SetWindowTitle(WindowId window, const std::string& title) {
    // Looked up with find, so that setting the title of an unknown window does not create it.
    auto found = windows.find(window);
    if (found != windows.end()) found->second = title;
}

std::unique_ptr<TrayIcon> FakePlatform::CreateTrayIcon(TrayIconEvents events) {
    return tray.CreateIcon(std::move(events));
}

void FakePlatform::BringBandToFront() {
    Record("band to front");
}

bool FakePlatform::AskYesNo(const std::string& text) {
    questions.push_back(text);
    Record("question");
    // Runs before an answer is taken, so the action may still add the answer to this very
    // question. Answers are used up in order, and with none left the result is No.
    RunWhileDialogOpen();
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void FakePlatform::ShowInformation(const std::string& text) {
    informations.push_back(text);
    Record("information");
    RunWhileDialogOpen();
}

void FakePlatform::ShowInformationWindow(InformationWindow window, bool bringToFront) {
    informationWindows.push_back({std::move(window), bringToFront});
    Record("information window");
}

void FakePlatform::RunWhileDialogOpen() {
    if (!whileDialogOpen) return;
    // The action serves one dialog only. It is cleared before it runs, so a dialog it opens does
    // not start it again, and it may install a new action for a later dialog.
    auto action = std::move(whileDialogOpen);
    whileDialogOpen = nullptr;
    Deliver("message while a dialog is open", action);
}

} // namespace zorvel
