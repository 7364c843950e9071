// The shell's side of the band's popup menu and of the preferences file: it passes the menu's
// commands and the preferences' followers on to their owners and keeps the window settings the
// preferences carry.
#include "app/Application.h"
#include "display/EdgeStrip.h"
#include "retrieval/RefreshTiming.h"

#include <system_error>

namespace zorvel {
void Application::CreateBandMenu() {
    menu_ = std::make_unique<BandMenu>(settings_, menuWiring_, menuWiring_);
    bandMenu_ = platform_.CreatePopupMenu(
        menu_->Model(), {.opened =
                             [this] {
                                 shell_.menuOpen = true;
                                 menu_->MenuOpening();
                             },
                         .closed = [this] { shell_.menuOpen = false; },
                         .submenuOpening = [this](MenuItemId submenu) { menu_->SubmenuOpening(submenu); },
                         .chosen = [this](MenuItemId item) { menu_->Click(item); }});
}

void Application::PopupBandMenu(Point at) {
    bandMenu_->Popup(at);
}

// The commands of the band's menu, each passed on to its owner.
void BandMenuWiring::ShowHistory() {
    app_.history_.Show();
}
void BandMenuWiring::RefreshNow() {
    app_.RunFetchCycle();
}
void BandMenuWiring::About() {
    app_.service_.ShowAbout();
}
void BandMenuWiring::Help() {
    app_.service_.ShowHelp();
}
void BandMenuWiring::Quit() {
    app_.Quit();
}
void BandMenuWiring::Minimise() {
    app_.HideBand();
}
void BandMenuWiring::UpdateScript() {
    app_.service_.OfferScriptUpdate();
}
void BandMenuWiring::AddPage() {
    app_.pageAdder_.OpenDialog();
}
void BandMenuWiring::ImportFeeds() {
    app_.feedImporter_.OpenDialog();
}
void BandMenuWiring::RepairPages() {
    app_.RepairPages();
}
void BandMenuWiring::MenuOpening() {
    app_.display_->Window().MenuOpening();
    app_.ReadStartsWithSession();
}

void BandMenuWiring::Follow(const Preference& row) {
    const Settings& settings = app_.settings_;
    switch (row.follower) {
    case Follower::None:
        break;
    case Follower::Refresh:
        FollowRefresh(*app_.refreshTimer_, settings);
        break;
    case Follower::Transition:
        app_.display_->TransitionChosen();
        break;
    case Follower::ActiveWindow:
        app_.display_->ActiveWindowChanged();
        break;
    case Follower::TitleShown:
        app_.display_->TitleShownChanged();
        break;
    case Follower::AlwaysOnTop:
        app_.AlwaysOnTopChanged();
        break;
    case Follower::BandFontSize:
        app_.display_->BandFontSizeChanged();
        break;
    case Follower::HistoryFontSize:
        app_.history_.View().SetFontPoints(settings.historyFontSize);
        break;
    case Follower::Opacity:
        if (const auto blend = BandBlend(settings, app_.platform_.CanBlendWindows()))
            app_.display_->Window().SetTransparency(blend->alphaBlend, blend->alphaValue);
        break;
    case Follower::Sleep:
        if (!settings.AutoSleepOn()) app_.display_->Sleep().WakeUp();
        break;
    case Follower::StartsWithSession:
        app_.StartsWithSessionChanged();
        break;
    case Follower::ReserveEdge:
        // Read from Config.ini, the band is not placed yet: its start follows the switch.
        if (app_.band_.visible) FollowEdgeReservation(app_.platform_, app_.platform_, settings, app_.band_);
        break;
    }
}

void Application::ReadPreferencesAtStart() {
    const auto file = ReadPreferences(folder_, {settings_, windowSettings_, service_.Record()},
                                      platform_.CanBlendWindows(), menuWiring_);
    // A file that is there but cannot be read keeps the user's preferences for a later run: this
    // run goes on with the defaults and leaves the file as it is.
    preferencesRead_ = file != PreferencesFile::Unreadable;
    if (file != PreferencesFile::Read) return;
    menu_->ShowSettings();
    auto& view = history_.View();
    view.SetDateColumnWidth(windowSettings_.historyDateWidth);
    if (windowSettings_.historyAlwaysOnTop) history_.SetAlwaysOnTop(true);
    if (windowSettings_.historyVisible) view.Show();
}

void Application::WritePreferencesAtEnd() {
    windowSettings_.bandPosition = band_.position;
    windowSettings_.historyDateWidth = history_.View().DateColumnWidth();
    windowSettings_.historyVisible = history_.View().Visible();
    windowSettings_.historyAlwaysOnTop = history_.AlwaysOnTop();
    // Ignored on purpose: the old file stays whole and the shutdown goes on; the settings of this
    // run are lost.
    static_cast<void>(WritePreferences(folder_, settings_, windowSettings_, service_.Record()));
}

} // namespace zorvel
