#pragma once

#include "platform/BandState.h"
#include "platform/HistoryView.h"
#include "platform/InformationWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvel {

// A moment of local time, as the user's clock shows it.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// The desktop's screens, in screen coordinates.
struct Screens {
    // The part of the primary screen left to windows once panels have reserved their space.
    Rect primaryAvailable;
    // Every screen whole, the primary one included.
    std::vector<Rect> all;
};

// Handlers the application gives the platform for events that do not belong to one control.
struct ApplicationEvents {
    // The session ends (log-off, shut-down, or a termination signal).
    std::function<void()> endOfSession;
    // The band is being closed by the window system (not by the program itself).
    std::function<void()> closeRequested;
};

// The part of the band under the cursor, as the mouse handlers tell their senders apart: the
// headline label INFO, the logo strip IMG_Logo, the clock LBL_Time, or the band itself.
enum class BandPart { Window, Headline, Logo, Clock };
enum class MouseButton { Left, Right, Middle };

// Handlers the application gives the platform for the mouse over the band. Positions are in
// screen coordinates.
struct BandEvents {
    // The cursor enters or leaves the headline label INFO.
    std::function<void()> headlineEnter;
    std::function<void()> headlineLeave;
    std::function<void(BandPart part, MouseButton button, Point screen)> press;
    // With or without a button held.
    std::function<void(BandPart part, Point screen)> move;
    std::function<void(BandPart part, MouseButton button, Point screen)> release;
    // A left double click: it comes in place of the second press, and the press is reported
    // right after it.
    std::function<void(BandPart part)> doubleClick;
    // The band's context menu is asked for (a right click).
    std::function<void(Point screen)> contextMenu;
};

// A window of the desktop, as the platform names it; 0 is no window.
using WindowId = unsigned long;
constexpr WindowId NoWindow = 0;

// The services of the window toolkit, the desktop and time that the application needs.
// Texts crossing this interface are Windows-1252. Every handler the platform calls back is
// run through Deliver (Dispatch.h), so an error escaping it is dropped there.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void SetApplicationTitle(const std::string& title) = 0;
    virtual void SetApplicationEvents(ApplicationEvents events) = 0;

    virtual std::unique_ptr<Timer> CreateTimer(const std::string& name, int intervalMs, bool enabled,
                                               std::function<void()> onTick) = 0;
    // Runs the window messages waiting now, once.
    virtual void ProcessMessages() = 0;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t NowMs() = 0;

    virtual LocalDateTime LocalNow() = 0;
    // Dates and times as the user's regional settings write them (Windows-1252).
    virtual std::string ShortDate(const LocalDateTime& moment) = 0;
    virtual std::string LongTime(const LocalDateTime& moment) = 0;

    // Whether windows can be blended with what lies under them here (a compositor runs). The
    // first answer holds for the whole run.
    virtual bool CanBlendWindows() = 0;
    virtual Screens DesktopScreens() = 0;

    // Mirrors the band as the application holds it: position, size, visibility, labels.
    virtual void UpdateBand(const BandState& band) = 0;

    // The history window, created hidden with the platform.
    virtual HistoryView& History() = 0;

    // Opens a web address with the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    // A popup menu mirrored from the model, which must outlive it.
    virtual std::unique_ptr<PopupMenu> CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) = 0;

    // A modal error box with one OK button.
    virtual void ShowError(const std::string& text) = 0;

    // Ends the message loop and the process once the current handler has returned.
    virtual void EndProcess() = 0;

    // The band's headline, the cursor and the other windows of the desktop.

    virtual void SetBandEvents(BandEvents events) = 0;
    // The cursor's position in screen coordinates.
    virtual Point CursorPos() = 0;
    // Blocks the thread: no message, timer or repaint runs meanwhile.
    virtual void Pause(int milliseconds) = 0;
    // The window the desktop reports active; NoWindow when there is none or no such notion.
    virtual WindowId ForegroundWindow() = 0;
    // A window's title; empty when it has none or no longer exists.
    virtual std::string WindowTitle(WindowId window) = 0;
    // Does nothing for a window that no longer exists.
    virtual void SetWindowTitle(WindowId window, const std::string& title) = 0;

    // The tray icon and the band's place among the windows.

    // The icon, made unregistered.
    virtual std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconEvents events) = 0;
    // Brings the band's window in front of the others (nothing while it is hidden).
    virtual void BringBandToFront() = 0;

    // The service channel's dialogs and the desktop's "open" on a local file.

    // A modal question with the buttons Yes and No; true for Yes. Window messages keep running
    // while it is open.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A modal information box with one OK button; window messages keep running meanwhile.
    virtual void ShowInformation(const std::string& text) = 0;
    // Makes and shows a new information window (not modal), which then takes the keyboard focus.
    virtual void ShowInformationWindow(InformationWindow window, bool bringToFront) = 0;
    // Opens a local file with the desktop's default program for its type; the outcome is not
    // reported.
    virtual void OpenFile(const std::filesystem::path& path) = 0;
};

} // namespace zorvel
