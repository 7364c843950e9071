#include "display/BandDisplay.h"

#include "display/BandLayout.h"

namespace zorvel {

BandDisplay::BandDisplay(Ports ports, const ShellState& shell, const CycleState& cycle,
                         const Settings& settings, const SearchScript& script, BandState& band,
                         Timer& effectTimer, Timer& goToBedTimer, Timer& clockTimer, BandShell& bandShell)
    : surface_(ports.surface), settings_(settings), band_(band), bandShell_(bandShell),
      timers_(ports.clock, ports.surface, shell, state_, sleep_, band, effectTimer, clockTimer),
      sleep_(ports.desktop, ports.surface, shell, settings, state_, band, goToBedTimer, bandShell_, timers_),
      window_(ports.desktop, ports.surface, state_, settings, script, cycle.board, band, sleep_, timers_),
      mirror_(ports.desktop), rotation_(state_, cycle, settings, script, sleep_, mirror_),
      effects_(ports.clock, ports.surface, state_, settings, sleep_, cycle.board, band, effectTimer,
               rotation_) {
    band_.headline.fontPixels = FontPointsToPixels(settings_.bandFontSize);
    surface_.SetBandMouse(*this);
}

void BandDisplay::HeadlineEnter() {
    state_.mouseOverHeadline = true;
    timers_.Follow();
}

void BandDisplay::HeadlineLeave() {
    state_.mouseOverHeadline = false;
    timers_.Follow();
}

// The cursor coming onto a sleeping band wakes it, before any move over it.
void BandDisplay::BandEnter() {
    sleep_.WakeUp();
}

// Off the band, the cursor rests on no headline, whatever the headline itself reported.
void BandDisplay::BandLeave() {
    state_.mouseOverHeadline = false;
    timers_.Follow();
}

void BandDisplay::Press(BandPart part, MouseButton button, Point screen) {
    window_.MousePress(part, button, screen);
}

void BandDisplay::Move(BandPart part, Point screen) {
    window_.MouseMove(part, screen);
}

void BandDisplay::Release(BandPart part, MouseButton button, Point) {
    Tell(window_.MouseRelease(part, button));
}

void BandDisplay::ContextMenu(Point screen) {
    bandShell_.PopupBandMenu(screen);
}

void BandDisplay::HeadlineActivated() {
    Tell(window_.OpenShownLink());
}

// A link the click could not open is told quietly, where the shell shows such things.
void BandDisplay::Tell(LinkOpening opening) {
    if (opening == LinkOpening::NotAWebAddress) bandShell_.LinkNotOpened();
}

// Only the headline and the logo answer a double click; elsewhere it is a press like any other.
void BandDisplay::DoubleClick(BandPart part) {
    if (part == BandPart::Headline) Tell(window_.HeadlineDoubleClick());
    if (part != BandPart::Logo) return;
    window_.LogoDoubleClick();
    bandShell_.OpenHomePage();
}

void BandDisplay::NextHeadline() {
    effects_.NextHeadline();
    Publish();
}

void BandDisplay::TitleShownChanged() {
    ApplyTitleLayout(settings_.titleShown, state_.positions, band_);
    Publish();
}

void BandDisplay::ActiveWindowChanged() {
    if (settings_.activeWindow)
        mirror_.Start();
    else
        mirror_.Stop();
}

void BandDisplay::BandFontSizeChanged() {
    band_.headline.fontPixels = FontPointsToPixels(settings_.bandFontSize);
    Publish();
}

} // namespace zorvel
