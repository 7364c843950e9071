// The main window's side of the band's window: showing and hiding it, the always-on-top switch
// and what the band's display asks of the main window.
#include "app/MainForm.h"

namespace zorvel {

BandHooks TFRM::BandDisplayHooks() {
    BandHooks hooks;
    hooks.sleep.Look = [this] { return SleepChoice(); };
    hooks.sleep.ShowBand = [this] { ShowBand(); };
    hooks.PopupMenu = [this](Point screen) { PopupBandMenu(screen); };
    hooks.OpenHomePage = [this] { service_.OpenHomePage(); };
    return hooks;
}

SleepLook TFRM::SleepChoice() const {
    if (menu_->Ticked("MNU_SleepTrans")) return SleepLook::Transparent;
    if (menu_->Ticked("MNU_SleepInvisible")) return SleepLook::Invisible;
    return SleepLook::Neither;
}

void TFRM::ShowBand() {
    if (band_.visible) return;
    band_.visible = true;
    UpdateBand();
    FormShow();
}

void TFRM::MNU_HideClick() {
    band_.visible = false;
    UpdateBand();
}

void TFRM::MNU_VisibleClick(bool alwaysOnTop) {
    RemoveTrayIcon();
    band_.stayOnTop = alwaysOnTop;
    UpdateBand();
    AddTrayIcon();
}

} // namespace zorvel
