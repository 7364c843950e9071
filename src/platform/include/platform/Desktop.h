#pragma once

#include "platform/BandState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zorvel {

// The desktop's screens, in screen coordinates.
struct Screens {
    // The part of the primary screen left to windows once panels have reserved their space.
    Rect primaryAvailable;
    // Every screen whole, the primary one included.
    std::vector<Rect> all;
};

// What the desktop reports to the application that does not belong to one control.
class ApplicationEvents {
public:
    virtual ~ApplicationEvents() = default;

    // The session ends (log-off, shut-down, or a termination signal).
    virtual void EndOfSession() = 0;
    // The band is being closed by the window system (not by the program itself).
    virtual void CloseRequested() = 0;
    // A monitor was added, removed or resized: DesktopScreens answers anew.
    virtual void ScreensChanged() = 0;
};

// A window of the desktop, as the platform names it; 0 is no window.
using WindowId = unsigned long;
constexpr WindowId NoWindow = 0;

// The desktop around the program: its screens, the cursor, the other windows, the browser and
// the process's own life.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Where the desktop reports from now on; the events must outlive the desktop's use of them.
    virtual void SetApplicationEvents(ApplicationEvents& events) = 0;
    // Ends the message loop and the process once the current handler has returned.
    virtual void EndProcess() = 0;

    // Whether windows can be blended with what lies under them here (a compositor runs). The
    // first answer holds for the whole run.
    virtual bool CanBlendWindows() = 0;
    virtual Screens DesktopScreens() = 0;
    // The cursor's position in screen coordinates.
    virtual Point CursorPos() = 0;

    // The window the desktop reports active; NoWindow when there is none or no such notion.
    virtual WindowId ForegroundWindow() = 0;
    // A window's title; empty when it has none or no longer exists.
    virtual std::string WindowTitle(WindowId window) = 0;
    // Does nothing for a window that no longer exists.
    virtual void SetWindowTitle(WindowId window, const std::string& title) = 0;

    // Opens a web address with the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    // Opens a local file with the desktop's default program for its type; the outcome is not
    // reported.
    virtual void OpenFile(const std::filesystem::path& path) = 0;
};

} // namespace zorvel
