#pragma once

#include "platform/TrayIcon.h"

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QSystemTrayIcon>
#include <array>

namespace zorvel {

// The tray icon on QSystemTrayIcon, with the three lamps built into the program. Where no tray
// host runs, Qt keeps the icon waiting and docks it when one appears, and again when a host
// restarts; the host's announcement is also reported, as the application expects. Where a
// StatusNotifierItem host runs, Qt registers the icon over D-Bus instead, and the menu is
// exported there for the host to draw.
class QtTrayIcon : public TrayIcon, private QAbstractNativeEventFilter {
public:
    explicit QtTrayIcon(TrayIconEvents& events);
    ~QtTrayIcon() override;

    void Add(const TrayIconData& data) override;
    void Remove() override;
    void Modify(const TrayIconData& data) override;
    void SetMenu(PopupMenu& menu) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void Show(const TrayIconData& data);

    TrayIconEvents& events_;
    QSystemTrayIcon icon_;
    // Whether the tray host draws the menu (StatusNotifierItem over D-Bus) rather than docking
    // the icon (XEmbed).
    bool menuExported_ = false;
    // Set while the program pops the menu up itself, which is no opening by the host.
    bool poppingUp_ = false;
    std::array<QIcon, 3> lamps_;
    // Before the first picture: a transparent square, so that the icon holds its place.
    QIcon empty_;
};

} // namespace zorvel
