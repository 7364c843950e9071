#pragma once

#include "platform/BandSurface.h"

#include <optional>
#include <string>

namespace zorvel {

// Whether a compositing manager owns the screen's selection; nullopt when not on X11.
std::optional<bool> X11CompositorRunning();

// The window the window manager reports active (_NET_ACTIVE_WINDOW); 0 when there is none, no
// window manager says, or the display is not X11.
unsigned long X11ActiveWindow();

// A window's title in UTF-8: _NET_WM_NAME, or else WM_NAME; empty when it has none or is gone.
std::string X11WindowTitle(unsigned long window);

// Sets both title properties of a window; a window that is gone is left alone.
void X11SetWindowTitle(unsigned long window, const std::string& utf8);

// Sets the window's strut hints to the strip, the partial one and the older whole-edge one, or
// deletes them for none; nothing off X11.
void X11SetStrut(unsigned long window, const EdgeReservation& strip);

// Adds the states that keep a window out of task bars and pagers to those it has. For a window
// not yet shown: the window manager reads them when it maps the window.
void X11KeepOutOfTaskbars(unsigned long window);

// Whether an xcb event is a tray host's announcement that it took over the screen's notification
// area (the MANAGER message of the system tray selection, broadcast to the root window).
bool X11TrayHostAnnounced(const void* xcbEvent);

} // namespace zorvel
