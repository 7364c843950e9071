// The Qt platform's desktop, band and tray: the process and its signals, the screens and other windows, and
// the band's window and menus.
#include "platform/qt/QtPlatform.h"

#include "platform/Dispatch.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/qt/WindowClearance.h"
#include "platform/qt/X11Desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QLocale>
#include <QScreen>
#include <QUrl>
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

} // namespace

// The clock shows the time as the system writes it, without the time zone the long format names.
QtPlatform::QtPlatform() : clockFormat_(TimeFormatWithoutZone(locale_.timeFormat(QLocale::LongFormat))) {
    band_.onCloseRequested = [this] {
        Deliver("closeRequested", [this] {
            if (events_) events_->CloseRequested();
        });
    };
    WatchTerminationSignals();
    WatchScreens();
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this,
                     [this](QSessionManager&) { ReportEndOfSession(); });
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

// Reported once the toolkit has settled its list of screens: a removed one may still be in it
// while its signal runs.
void QtPlatform::WatchScreens() {
    const auto report = [this] {
        Deliver("screensChanged", [this] {
            if (events_) events_->ScreensChanged();
        });
    };
    const auto watch = [this, report](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, this, report, Qt::QueuedConnection);
    };
    for (auto* screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, this, [watch, report](QScreen* screen) {
        watch(screen);
        report();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, this, report, Qt::QueuedConnection);
}

void QtPlatform::OnTerminationSignal() {
    char byte;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    ReportEndOfSession();
    EndProcess();
}

void QtPlatform::SetApplicationTitle(const std::string& title) {
    QApplication::setApplicationName(ToQString(title));
}

void QtPlatform::ReportEndOfSession() {
    Deliver("endOfSession", [this] {
        if (events_) events_->EndOfSession();
    });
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
    // The windows shown before the band (the history window the preferences open, say) give way
    // to it once; later, each window keeps clear of the band as it shows.
    if (bandShownOnce_ || !band.visible) return;
    bandShownOnce_ = true;
    for (auto* window : ShownProgramWindows(band_))
        MoveClearOfBand(*window, band_);
}

std::unique_ptr<PopupMenu> QtPlatform::CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) {
    return std::make_unique<QtPopupMenu>(model, std::move(events));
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

void QtPlatform::SetBandMouse(BandMouse& mouse) {
    band_.SetMouse(mouse);
}

Point QtPlatform::CursorPos() {
    const auto position = QCursor::pos();
    return {position.x(), position.y()};
}

WindowId QtPlatform::ForegroundWindow() {
    return X11ActiveWindow();
}

std::string QtPlatform::WindowTitle(WindowId window) {
    return X11WindowTitle(window);
}

void QtPlatform::SetWindowTitle(WindowId window, const std::string& title) {
    X11SetWindowTitle(window, title);
}

std::unique_ptr<TrayIcon> QtPlatform::CreateTrayIcon(TrayIconEvents& events) {
    return std::make_unique<QtTrayIcon>(events);
}

// Raised, not activated: on X11 the window manager hands the focus over later, and the tray's
// menu, opened right after, was seen to close at once when the band took the focus.
// The application counts in the toolkit's pixels, the window manager in the screen's.
void QtPlatform::SetScreenEdgeReservation(const EdgeReservation& strip) {
    const qreal scale = band_.devicePixelRatioF();
    const auto pixels = [scale](int value) { return static_cast<int>(value * scale + 0.5); };
    band_.SetEdgeReservation(
        {strip.edge, pixels(strip.depth), pixels(strip.spanLeft), pixels(strip.spanRight)});
}

void QtPlatform::BringBandToFront() {
    if (band_.isVisible()) band_.raise();
}

void QtPlatform::OpenFile(const std::filesystem::path& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

} // namespace zorvel
