#pragma once

#include "platform/PopupMenu.h"

#include <memory>
#include <string>

namespace zorvel {

// The state of the fetch cycles, which the tray icon shows as a lamp: red when a request
// failed, green while a cycle runs, blue once it has ended well. The numbers are the lamps'.
enum class TrayState : int { NoPicture = -1, Red = 0, Green = 1, Blue = 2 };

// The icon as the application registers it with the tray host.
struct TrayIconData {
    std::string tip;
    // No picture until the first fetch cycle gives it one.
    TrayState picture = TrayState::NoPicture;
    bool operator==(const TrayIconData&) const = default;
};

// What the tray icon reports, to the part of the program that answers it.
class TrayIconEvents {
public:
    virtual ~TrayIconEvents() = default;

    // A double click with the left button, or the primary click of a tray host that knows no
    // double click (a StatusNotifierItem host's Activate).
    virtual void TrayIconDoubleClicked() = 0;
    // The right button goes down on the icon, or the tray host asks the program for its menu.
    virtual void TrayIconRightButtonDown() = 0;
    // A tray host that draws the icon's menu itself is about to show it; the menu's own events
    // follow.
    virtual void TrayMenuOpening() = 0;
    // A tray host has taken over the notification area (it started, or started again after it
    // ended) and knows no icon of this program.
    virtual void TrayHostStarted() = 0;
};

// The program's one icon in the notification area of the desktop. Calls that the tray host
// cannot carry out (no host, an icon already there or already gone) are silently ignored.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // Registers the icon with the current tray host; nothing when it is registered already.
    virtual void Add(const TrayIconData& data) = 0;
    virtual void Remove() = 0;
    // Changes the registered icon; nothing when it is not registered.
    virtual void Modify(const TrayIconData& data) = 0;
    // The icon's menu, for a tray host that draws menus itself. Where the program pops the menu
    // up on `TrayIconRightButtonDown`, this changes nothing.
    virtual void SetMenu(PopupMenu& menu) = 0;
};

// The desktop's notification area, where the program keeps its one icon.
class TrayArea {
public:
    virtual ~TrayArea() = default;

    // The icon, made unregistered; it reports to `events`, which must outlive it.
    virtual std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconEvents& events) = 0;
};

} // namespace zorvel
