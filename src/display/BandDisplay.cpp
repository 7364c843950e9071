#include "display/BandDisplay.h"

#include "display/BandLayout.h"

namespace zorvel {

BandDisplay::BandDisplay(Platform& platform, const ShellState& shell, const CycleState& cycle,
                         const Settings& settings, const SearchScript& script, BandState& band,
                         Timer& effectTimer, Timer& goToBedTimer, BandHooks hooks)
    : platform_(platform), settings_(settings), band_(band), hooks_(std::move(hooks)),
      sleep_(platform, shell, settings, state_, band, goToBedTimer, hooks_.ShowBand),
      window_(platform, state_, settings, script, cycle.Board, band, sleep_), mirror_(platform),
      rotation_(state_, cycle, settings, script, band, sleep_, mirror_),
      effects_(platform, state_, settings, sleep_, cycle.Board, band, effectTimer, rotation_) {
    band_.headline.fontPixels = FontPointsToPixels(settings_.BandFontSize);
    ConnectBandEvents();
}

void BandDisplay::ConnectBandEvents() {
    BandEvents events;
    events.headlineEnter = [this] { state_.MouseOverHeadline = true; };
    events.headlineLeave = [this] { state_.MouseOverHeadline = false; };
    events.press = [this](BandPart part, MouseButton button, Point screen) {
        window_.MousePress(part, button, screen);
    };
    events.move = [this](BandPart part, Point screen) { window_.MouseMove(part, screen); };
    events.release = [this](BandPart part, MouseButton button, Point) { window_.MouseRelease(part, button); };
    events.doubleClick = [this](BandPart part) { DoubleClick(part); };
    events.contextMenu = [this](Point screen) {
        if (hooks_.PopupMenu) hooks_.PopupMenu(screen);
    };
    platform_.SetBandEvents(std::move(events));
}

// Only the headline and the logo answer a double click; elsewhere it is a press like any other.
void BandDisplay::DoubleClick(BandPart part) {
    if (part == BandPart::Headline) window_.HeadlineDoubleClick();
    if (part != BandPart::Logo) return;
    window_.LogoDoubleClick();
    if (hooks_.OpenHomePage) hooks_.OpenHomePage();
}

void BandDisplay::NextHeadline() {
    rotation_.NextHeadline();
    Publish();
}

void BandDisplay::TitleShownChanged() {
    ApplyTitleLayout(settings_.TitleShown, state_.Positions, band_);
    Publish();
}

void BandDisplay::ActiveWindowChanged() {
    if (settings_.ActiveWindow)
        mirror_.Start();
    else
        mirror_.Stop();
}

void BandDisplay::BandFontSizeChanged() {
    band_.headline.fontPixels = FontPointsToPixels(settings_.BandFontSize);
    Publish();
}

} // namespace zorvel
