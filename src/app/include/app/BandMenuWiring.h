#pragma once

#include "config/BandMenu.h"
#include "config/PreferenceTable.h"

namespace zorvel {

class Application;

// The band's menu's commands and the preferences' followers, each passed on to the part of the
// program that owns it (ApplicationMenu.cpp).
class BandMenuWiring final : public BandMenuCommands, public PreferenceFollowers {
public:
    explicit BandMenuWiring(Application& app) : app_(app) {}

    void ShowHistory() override;
    void RefreshNow() override;
    void About() override;
    void Help() override;
    void Quit() override;
    void Minimise() override;
    void UpdateScript() override;
    void AddPage() override;
    void ImportFeeds() override;
    void RepairPages() override;
    void MenuOpening() override;

    void Follow(const Preference& row) override;

private:
    Application& app_;
};

} // namespace zorvel
