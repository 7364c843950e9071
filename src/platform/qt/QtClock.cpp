// The Qt platform's clock: its timers, the message loop and the user's time formats.
#include "platform/Dispatch.h"
#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <chrono>

namespace zorvel {
namespace {

// Turns a QTimer into a Timer. The wanted interval and the enabled flag are kept apart from
// timer_, so a change to either goes through Apply, which starts or stops timer_ from both.
class QtTimer : public Timer {
public:
    QtTimer(const std::string& name, int interval, bool enabled, std::function<void()> onTick)
        : interval_(interval), enabled_(enabled) {
        // The handler and the name are moved into the lambda, which the connection holds until
        // timer_ is destroyed.
        QObject::connect(&timer_, &QTimer::timeout,
                         [handler = std::move(onTick), what = name + " timer"] { Deliver(what, handler); });
        Apply();
    }
    void SetInterval(int milliseconds) override {
        // On an enabled timer this starts the countdown afresh, even when the interval stays the
        // same.
        interval_ = milliseconds;
        Apply();
    }
    void SetEnabled(bool enabled) override {
        enabled_ = enabled;
        Apply();
    }
    // The interval last asked for, also while the timer is stopped.
    int Interval() const override { return interval_; }
    bool Enabled() const override { return enabled_; }

private:
    // An interval of 0 means the timer never fires, as the refresh setting "0" expects.
    void Apply() {
        // QTimer itself takes 0 as "fire whenever the event loop is idle", so 0 must never reach
        // start().
        if (enabled_ && interval_ > 0)
            timer_.start(interval_);
        else
            timer_.stop();
    }

    QTimer timer_;
    int interval_;
    bool enabled_;
};

} // namespace

// Drops each unquoted run of "t" and the spaces before it: "HH:mm:ss t" gives "HH:mm:ss", while
// "HH:mm:ss (tttt)" first becomes "HH:mm:ss ()", then loses the brackets and the trailing space.
QString TimeFormatWithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == '\'') quoted = !quoted;
        // Between single quotes a "t" is literal text and stays.
        if (quoted || format[i] != 't') {
            result += format[i];
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == 't')
            ++i;
        while (result.endsWith(' '))
            result.chop(1);
    }
    // A zone written in brackets leaves them empty.
    result.remove("()");
    // A zone written first leaves a leading space, which goes here.
    return result.trimmed();
}

std::unique_ptr<Timer> QtPlatform::CreateTimer(const std::string& name, int intervalMs, TimerStart start,
                                               std::function<void()> onTick) {
    return std::make_unique<QtTimer>(name, intervalMs, start == TimerStart::Running, std::move(onTick));
}

// Handles what is pending and returns without waiting. Handlers can run inside this call, so
// callers must be ready for re-entry.
void QtPlatform::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Counts from an arbitrary start and ignores changes of the system time: only differences between
// two readings mean anything.
std::int64_t QtPlatform::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime QtPlatform::LocalNow() {
    // Read once, so that date and time belong to the same instant even around midnight.
    const auto now = QDateTime::currentDateTime();
    const auto date = now.date();
    const auto time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::string QtPlatform::ShortDate(const LocalDateTime& moment) {
    return FromQString(locale_.toString(QDate(moment.year, moment.month, moment.day), QLocale::ShortFormat));
}

std::string QtPlatform::LongTime(const LocalDateTime& moment) {
    return FromQString(locale_.toString(QTime(moment.hour, moment.minute, moment.second), clockFormat_));
}

// Blocks the calling thread, with no events handled meanwhile. The value is cast to unsigned, so
// it must not be negative.
void QtPlatform::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
} // namespace zorvel
