#include "platform/qt/QtPlatform.h"

#include "base/Cp1252.h"
#include "platform/Dispatch.h"
#include "platform/qt/InformationDialog.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/qt/X11Desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zorvel {
namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    char byte = 1;
    // Nothing else is safe in a signal handler; the loop picks the byte up.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

class QtTimer : public Timer {
public:
    QtTimer(const std::string& name, int interval, bool enabled, std::function<void()> onTick)
        : interval_(interval), enabled_(enabled) {
        QObject::connect(&timer_, &QTimer::timeout,
                         [handler = std::move(onTick), what = name + " timer"] { Deliver(what, handler); });
        Apply();
    }
    void SetInterval(int milliseconds) override {
        interval_ = milliseconds;
        Apply();
    }
    void SetEnabled(bool enabled) override {
        enabled_ = enabled;
        Apply();
    }
    int Interval() const override { return interval_; }
    bool Enabled() const override { return enabled_; }

private:
    // An interval of 0 means the timer never fires, as the refresh setting "0" expects.
    void Apply() {
        if (enabled_ && interval_ > 0)
            timer_.start(interval_);
        else
            timer_.stop();
    }

    QTimer timer_;
    int interval_;
    bool enabled_;
};

Rect ToRect(const QRect& area) {
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

} // namespace

QString TimeFormatWithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == '\'') quoted = !quoted;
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
    return result.trimmed();
}

// The clock shows the time as the system writes it, without the time zone the long format names.
QtPlatform::QtPlatform()
    : clockFormat_(TimeFormatWithoutZone(QLocale::system().timeFormat(QLocale::LongFormat))) {
    band_.onCloseRequested = [this] { Deliver("closeRequested", events_.closeRequested); };
    WatchTerminationSignals();
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this,
                     [this](QSessionManager&) { Deliver("endOfSession", events_.endOfSession); });
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::WatchTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, this,
                     [this] { OnTerminationSignal(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void QtPlatform::OnTerminationSignal() {
    char byte;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    Deliver("endOfSession", events_.endOfSession);
    EndProcess();
}

void QtPlatform::SetApplicationTitle(const std::string& title) {
    QApplication::setApplicationName(ToQString(title));
}

void QtPlatform::SetApplicationEvents(ApplicationEvents events) {
    events_ = std::move(events);
}

std::unique_ptr<Timer> QtPlatform::CreateTimer(const std::string& name, int intervalMs, bool enabled,
                                               std::function<void()> onTick) {
    return std::make_unique<QtTimer>(name, intervalMs, enabled, std::move(onTick));
}

void QtPlatform::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::int64_t QtPlatform::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime QtPlatform::LocalNow() {
    const auto now = QDateTime::currentDateTime();
    const auto date = now.date();
    const auto time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::string QtPlatform::ShortDate(const LocalDateTime& moment) {
    return FromQString(
        QLocale::system().toString(QDate(moment.year, moment.month, moment.day), QLocale::ShortFormat));
}

std::string QtPlatform::LongTime(const LocalDateTime& moment) {
    return FromQString(
        QLocale::system().toString(QTime(moment.hour, moment.minute, moment.second), clockFormat_));
}

// Window opacity works only where a compositing manager runs. Away from X11 the window system
// composes every window itself.
bool QtPlatform::CanBlendWindows() {
    if (!canBlend_) canBlend_ = X11CompositorRunning().value_or(true);
    return *canBlend_;
}

Screens QtPlatform::DesktopScreens() {
    Screens screens;
    if (auto* primary = QGuiApplication::primaryScreen())
        screens.primaryAvailable = ToRect(primary->availableGeometry());
    for (auto* screen : QGuiApplication::screens())
        screens.all.push_back(ToRect(screen->geometry()));
    return screens;
}

void QtPlatform::UpdateBand(const BandState& band) {
    band_.Apply(band);
}

// The dialogs' buttons speak the product's language. Loaded on the first dialog, since most
// runs never show one and start-up is faster without it.
void QtPlatform::LoadDialogTranslation() {
    if (translator_) return;
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QLocale(QLocale::French), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator_.get());
}

std::unique_ptr<PopupMenu> QtPlatform::CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) {
    return std::make_unique<QtPopupMenu>(model, std::move(events));
}

void QtPlatform::ShowError(const std::string& text) {
    RunMessageBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void QtPlatform::OpenUrl(const std::string& url) {
    // Links come from pages written by strangers: only web addresses go to the browser, never
    // a local file or another scheme's handler.
    const QUrl address(ToQString(url), QUrl::TolerantMode);
    const auto scheme = address.scheme().toLower();
    if (address.isValid() && (scheme == "http" || scheme == "https")) QDesktopServices::openUrl(address);
}

void QtPlatform::EndProcess() {
    endRequested_ = true;
    QCoreApplication::exit(0);
}

void QtPlatform::SetBandEvents(BandEvents events) {
    band_.events = std::move(events);
}

Point QtPlatform::CursorPos() {
    const auto position = QCursor::pos();
    return {position.x(), position.y()};
}

void QtPlatform::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

WindowId QtPlatform::ForegroundWindow() {
    return X11ActiveWindow();
}

std::string QtPlatform::WindowTitle(WindowId window) {
    auto utf8 = X11WindowTitle(window);
    auto title = Utf8ToCp1252(utf8);
    if (Cp1252ToUtf8(title) != utf8) lossyTitles_[window] = {title, std::move(utf8)};
    return title;
}

void QtPlatform::SetWindowTitle(WindowId window, const std::string& title) {
    auto read = lossyTitles_.find(window);
    if (read != lossyTitles_.end() && read->second.first == title)
        X11SetWindowTitle(window, read->second.second);
    else
        X11SetWindowTitle(window, Cp1252ToUtf8(title));
}

std::unique_ptr<TrayIcon> QtPlatform::CreateTrayIcon(TrayIconEvents events) {
    return std::make_unique<QtTrayIcon>(std::move(events));
}

// Raised, not activated: on X11 the window manager hands the focus over later, and the tray's
// menu, opened right after, was seen to close at once when the band took the focus.
void QtPlatform::BringBandToFront() {
    if (band_.isVisible()) band_.raise();
}

// Message boxes show what scripts, pages and the service host wrote: as plain text, since a
// tag taken as markup would vanish from the message.
int QtPlatform::RunMessageBox(QMessageBox::Icon icon, const std::string& text,
                              QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton defaultButton) {
    LoadDialogTranslation();
    QMessageBox box(icon, QApplication::applicationName(), ToQParagraphs(text), buttons);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

bool QtPlatform::AskYesNo(const std::string& text) {
    return RunMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void QtPlatform::ShowInformation(const std::string& text) {
    RunMessageBox(QMessageBox::Information, text, QMessageBox::Ok);
}

// The dialog comes to the front as it shows, whether asked or not.
void QtPlatform::ShowInformationWindow(InformationWindow window, bool) {
    auto* dialog = new InformationDialog(std::move(window));
    dialog->show();
    dialog->setFocus();
}

void QtPlatform::OpenFile(const std::filesystem::path& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

} // namespace zorvel
