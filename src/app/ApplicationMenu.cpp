// The shell's side of the band's popup menu and of the preferences file: it connects the
// menu's commands to their owners and keeps the window settings the preferences carry.
#include "app/Application.h"

#include <system_error>

namespace zorvel {
void Application::CreateBandMenu() {
    menu_ = std::make_unique<SettingsMenu>(settings_, *refreshTimer_, BandMenuCommands());
    bandMenu_ = platform_.CreatePopupMenu(
        menu_->Model(), {.opened =
                             [this] {
                                 shell_.MenuOpen = true;
                                 menu_->MenuOpening();
                             },
                         .closed = [this] { shell_.MenuOpen = false; },
                         .submenuOpening = [this](MenuItemId submenu) { menu_->SubmenuOpening(submenu); },
                         .chosen = [this](MenuItemId item) { menu_->Click(item); }});
}

void Application::PopupBandMenu(Point at) {
    bandMenu_->Popup(at);
}

// The commands of the band's menu, each connected to its owner.
MenuCommands Application::BandMenuCommands() {
    MenuCommands commands;
    commands.Quit = [this] { Quit(); };
    commands.Minimise = [this] { HideBand(); };
    commands.ShowHistory = [this] { history_.Show(); };
    commands.Refresh = [this] { RunFetchCycle(); };
    commands.MenuOpening = [this] { display_->Window().MenuOpening(); };
    commands.About = [this] { service_.ShowAbout(); };
    commands.Help = [this] { service_.ShowHelp(); };
    commands.UpdateScript = [this] { service_.OfferScriptUpdate(); };
    commands.AddPage = [this] { pageAdder_.OpenDialog(); };
    commands.TransitionChosen = [this] { display_->TransitionChosen(); };
    commands.ActiveWindowChanged = [this] { display_->ActiveWindowChanged(); };
    commands.TitleShownChanged = [this] { display_->TitleShownChanged(); };
    commands.AlwaysOnTopChanged = [this] { AlwaysOnTopChanged(); };
    commands.SetTransparency = [this](bool alphaBlend, int alphaValue) {
        display_->Window().SetTransparency(alphaBlend, alphaValue);
    };
    commands.WakeUp = [this] { display_->Sleep().WakeUp(); };
    commands.BandFontSizeChanged = [this] { display_->BandFontSizeChanged(); };
    commands.HistoryFontSizeChanged = [this] { history_.View().SetFontPoints(settings_.HistoryFontSize); };
    return commands;
}

void Application::ReadPreferencesAtStart() {
    const auto file =
        ReadPreferences(folder_, {settings_, windowSettings_, service_.Record()}, platform_.CanBlendWindows(),
                        [this](Setting setting) { menu_->SettingChanged(setting); });
    // A file that is there but cannot be read keeps the user's preferences for a later run: this
    // run goes on with the defaults and leaves the file as it is.
    preferencesRead_ = file != PreferencesFile::Unreadable;
    if (file != PreferencesFile::Read) return;
    menu_->ShowSettings();
    display_->BandFontSizeChanged();
    auto& view = history_.View();
    view.SetDateColumnWidth(windowSettings_.NewsWidth);
    view.SetFontPoints(settings_.HistoryFontSize);
    if (windowSettings_.ArchivesAlwaysOnTop) history_.SetAlwaysOnTop(true);
    if (windowSettings_.ArchivesVisible) view.Show();
}

void Application::WritePreferencesAtEnd() {
    windowSettings_.BandPosition = band_.position;
    windowSettings_.NewsWidth = history_.View().DateColumnWidth();
    windowSettings_.ArchivesVisible = history_.View().Visible();
    windowSettings_.ArchivesAlwaysOnTop = history_.AlwaysOnTop();
    try {
        WritePreferences(folder_, settings_, windowSettings_, service_.Record());
    } catch (const std::system_error&) {
        // The old file stays whole and the shutdown goes on: the settings of this run are lost.
    }
}

} // namespace zorvel
