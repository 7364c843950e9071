// The main window's side of the band's popup menu and of the preferences file: it connects the
// menu's commands to their owners and keeps the window settings the preferences carry.
#include "app/MainForm.h"

#include <system_error>

namespace zorvel {
// The timers must exist first: the menu takes Refresher by reference, and FormCreate runs
// CreateTimers before this. The model comes from menu_, so menu_ is built before the popup, whose
// callbacks go back to it.
void TFRM::CreateBandMenu() {
    menu_ = std::make_unique<SettingsMenu>(state_, *Refresher, BandMenuCommands());
    bandMenu_ = platform_.CreatePopupMenu(
        menu_->Model(), {.opened =
                             [this] {
                                 // MenuOpen is shared with the tray menu, whose opening and
                                 // closing set and clear the same flag.
                                 state_.MenuOpen = true;
                                 menu_->MNUPopup();
                             },
                         .closed = [this] { state_.MenuOpen = false; },
                         .submenuOpening = [this](MenuItemId submenu) { menu_->SubmenuOpening(submenu); },
                         .chosen = [this](MenuItemId item) { menu_->Click(item); }});
}

void TFRM::PopupBandMenu(Point at) {
    bandMenu_->Popup(at);
}

// The commands of the band's menu, each connected to its owner.
MenuCommands TFRM::BandMenuCommands() {
    // Each command looks up its owner through this when it is chosen, not when it is connected.
    MenuCommands commands;
    commands.MNU_QuitterClick = [this] { MNU_QuitterClick(); };
    commands.MNU_HideClick = [this] { MNU_HideClick(); };
    commands.MNU_ArchiveClick = [this] { history_.MNU_ArchiveClick(); };
    commands.MNU_RefreshClick = [this] { MNU_RefreshClick(); };
    commands.MNUPopup = [this] { display_->Window().MNUPopup(); };
    commands.MNU_AboutClick = [this] { service_.MNU_AboutClick(); };
    commands.MNU_AideClick = [this] { service_.MNU_AideClick(); };
    commands.MNU_UpdateZorvelIniClick = [this] { service_.MNU_UpdateZorvelIniClick(); };
    commands.MNU_ScrollClick = [this] { display_->MNU_ScrollClick(); };
    commands.MNU_FadeClick = [this] { display_->MNU_FadeClick(); };
    commands.MNU_TelexClick = [this] { display_->MNU_TelexClick(); };
    commands.MNU_ActiveWindowClick = [this] { display_->MNU_ActiveWindowClick(); };
    commands.MNU_SimpleClicClick = [this] { display_->Window().MNU_SimpleClicClick(); };
    commands.MNU_DoubleClicClick = [this] { display_->Window().MNU_DoubleClicClick(); };
    commands.MNU_TitleClick = [this](bool titleShown) { display_->MNU_TitleClick(titleShown); };
    commands.MNU_VisibleClick = [this](bool alwaysOnTop) { MNU_VisibleClick(alwaysOnTop); };
    commands.SetTransparency = [this](bool alphaBlend, int alphaValue) {
        display_->Window().SetTransparency(alphaBlend, alphaValue);
    };
    commands.WakeUp = [this] { display_->Sleep().WakeUp(); };
    commands.SetBandFontSize = [this](int points) {
        // The size is kept here as well as applied, because WritePreferencesAtEnd does not ask the
        // band for it: what this field holds at the end is what is saved.
        windowSettings_.ZorvelFontSize = points;
        display_->SetHeadlineFontSize(points);
    };
    commands.SetHistoryFontSize = [this](int points) {
        windowSettings_.ArchiveFontSize = points;
        history_.View().SetFontPoints(points);
    };
    return commands;
}

void TFRM::ReadPreferencesAtStart() {
    // On false nothing is applied and the windows keep their start values. FormCreate sets
    // preferencesRead_ either way, so the shutdown still writes the file.
    if (!ReadPreferences(folder_, *menu_, state_, windowSettings_)) return;
    display_->SetHeadlineFontSize(windowSettings_.ZorvelFontSize);
    auto& view = history_.View();
    view.SetDateColumnWidth(windowSettings_.NewsWidth);
    view.SetFontPoints(windowSettings_.ArchiveFontSize);
    // Only a stored true is applied; false leaves the history window as it was made. The window is
    // shown last, once its column, font and always-on-top state are set.
    if (windowSettings_.ArchivesAlwaysOnTop) history_.SetAlwaysOnTop(true);
    if (windowSettings_.ArchivesVisible) view.Show();
}

void TFRM::WritePreferencesAtEnd() {
    // These four values can change without passing through windowSettings_, so they are collected
    // from their owners now. ShutDown has already hidden the band, which leaves its position
    // untouched.
    windowSettings_.BandPosition = band_.position;
    windowSettings_.NewsWidth = history_.View().DateColumnWidth();
    windowSettings_.ArchivesVisible = history_.View().Visible();
    windowSettings_.ArchivesAlwaysOnTop = history_.AlwaysOnTop();
    // An error let through here would leave ShutDown before it sets ShutdownDone, and the next way
    // out would run the whole shutdown again.
    try {
        WritePreferences(folder_, *menu_, state_, windowSettings_);
    } catch (const std::system_error&) {
        // The old file stays whole and the shutdown goes on: the settings of this run are lost.
    }
}

} // namespace zorvel
