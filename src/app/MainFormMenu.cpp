// The main window's side of the band's popup menu and of the preferences file: it connects the
// menu's commands to their owners and keeps the window settings the preferences carry.
#include "app/MainForm.h"

#include <system_error>

namespace zorvel {
namespace {

constexpr int kBandWidth = 320;
constexpr int kBandHeightWithTitle = 69;
constexpr int kBandHeightWithoutTitle = 42;

// Font sizes are kept in points; the band is drawn at 96 pixels to the inch.
int PointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

} // namespace

void TFRM::CreateBandMenu() {
    menu_ = std::make_unique<SettingsMenu>(state_, *Refresher, BandMenuCommands());
    bandMenu_ = platform_.CreatePopupMenu(
        menu_->Model(), {.opened = [this] { state_.MenuOpen = true; },
                         .closed = [this] { state_.MenuOpen = false; },
                         .submenuOpening = [this](MenuItemId submenu) { menu_->SubmenuOpening(submenu); },
                         .chosen = [this](MenuItemId item) { menu_->Click(item); }});
}

void TFRM::PopupBandMenu(Point at) {
    bandMenu_->Popup(at);
}

// The commands whose owners exist so far. The others (history window, refresh, about, help,
// hide, script update, effects, active window, click mode, wake-up) are connected here as
// their subsystems arrive; until then choosing them does nothing.
MenuCommands TFRM::BandMenuCommands() {
    MenuCommands commands;
    commands.MNU_QuitterClick = [this] { MNU_QuitterClick(); };
    commands.MNU_TitleClick = [this](bool titleShown) {
        band_.size = {kBandWidth, titleShown ? kBandHeightWithTitle : kBandHeightWithoutTitle};
        UpdateBand();
    };
    commands.MNU_VisibleClick = [this](bool alwaysOnTop) {
        band_.stayOnTop = alwaysOnTop;
        UpdateBand();
    };
    commands.SetTransparency = [this](bool alphaBlend, int alphaValue) {
        band_.alphaBlend = alphaBlend;
        band_.alphaValue = alphaValue;
        UpdateBand();
    };
    commands.SetBandFontSize = [this](int points) {
        windowSettings_.ZorvelFontSize = points;
        band_.headline.fontPixels = PointsToPixels(points);
        UpdateBand();
    };
    commands.SetHistoryFontSize = [this](int points) { windowSettings_.ArchiveFontSize = points; };
    return commands;
}

// The history window's values (NewsWidth, ArchiveFontSize, ArchivesVisible,
// ArchivesAlwaysOnTop) stay in windowSettings_ for the history window to take.
void TFRM::ReadPreferencesAtStart() {
    if (!ReadPreferences(folder_, *menu_, state_, windowSettings_)) return;
    band_.headline.fontPixels = PointsToPixels(windowSettings_.ZorvelFontSize);
}

void TFRM::WritePreferencesAtEnd() {
    windowSettings_.BandPosition = band_.position;
    try {
        WritePreferences(folder_, *menu_, state_, windowSettings_);
    } catch (const std::system_error&) {
        // The old file stays whole and the shutdown goes on: the settings of this run are lost.
    }
}

} // namespace zorvel
