// The shell's side of the band's window: showing and hiding it, the always-on-top switch and
// what the band's display asks of the shell.
#include "app/Application.h"

namespace zorvel {

void Application::OpenHomePage() {
    service_.OpenHomePage();
}

void Application::LinkNotOpened() {
    tray_.TellLinkNotOpened();
}

void Application::ShowBand() {
    if (band_.visible) return;
    band_.visible = true;
    UpdateBand();
    BandShown();
}

// Hidden, the band wakes only for a new headline, the tray or the menu.
void Application::HideBand() {
    band_.visible = false;
    UpdateBand();
    display_->Timers().Follow();
}

void Application::ShowAndWakeBand() {
    ShowBand();
    display_->Sleep().WakeUp();
}

void Application::AlwaysOnTopChanged() {
    tray_.Remove();
    band_.stayOnTop = settings_.alwaysOnTop;
    UpdateBand();
    tray_.Add();
}

} // namespace zorvel
