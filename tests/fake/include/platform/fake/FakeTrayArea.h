#pragma once

#include "platform/TrayIcon.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvel {

class FakeTrayIcon;

// The notification area of the fake desktop: a tray host that can be stopped and started again,
// and the icons it shows. A test clicks the icons through it as the user would.
class FakeTrayArea {
public:
    FakeTrayArea() = default;
    FakeTrayArea(const FakeTrayArea&) = delete;
    FakeTrayArea& operator=(const FakeTrayArea&) = delete;

    std::unique_ptr<TrayIcon> CreateIcon(TrayIconEvents& events);

    // The icons shown now, oldest first.
    std::vector<TrayIconData> Shown() const;
    bool HostRunning() const { return hostRunning_; }
    // The host ends: its icons go with it.
    void StopHost();
    // A host starts; every icon object hears of it.
    void StartHost();

    // The user acts on the icon shown first. Throws std::logic_error when none is shown.
    void DoubleClick();
    void RightButtonDown();
    // A host that draws the menu itself opens it: the menu the icon was given, or none.
    PopupMenu* HostOpensMenu();

    // Every call that reached the host, as "add", "modify <picture>" or "remove".
    std::vector<std::string> calls;

private:
    friend class FakeTrayIcon;
    FakeTrayIcon& FirstShown() const;

    bool hostRunning_ = true;
    std::vector<FakeTrayIcon*> icons_;
};

class FakeTrayIcon : public TrayIcon {
public:
    FakeTrayIcon(FakeTrayArea& area, TrayIconEvents& events);
    ~FakeTrayIcon() override;

    void Add(const TrayIconData& data) override;
    void Remove() override;
    void Modify(const TrayIconData& data) override;
    void SetMenu(PopupMenu& menu) override;

private:
    friend class FakeTrayArea;
    FakeTrayArea& area_;
    TrayIconEvents& events_;
    bool shown_ = false;
    TrayIconData data_;
    PopupMenu* menu_ = nullptr;
};

} // namespace zorvel
