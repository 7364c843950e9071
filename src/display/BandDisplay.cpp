#include "display/BandDisplay.h"

#include "display/BandLayout.h"

namespace zorvel {

BandDisplay::BandDisplay(Platform& platform, RunState& state, SearchScript& script, BandState& band,
                         Timer& effectTimer, Timer& goToBedTimer, BandHooks hooks)
    : platform_(platform), state_(state), band_(band), hooks_(std::move(hooks)),
      sleep_(platform, state, band, goToBedTimer, hooks_.sleep),
      window_(platform, state, script, band, sleep_), mirror_(platform, state),
      rotation_(state, script, band, settings_, sleep_, mirror_),
      effects_(platform, state, script, band, settings_, effectTimer, rotation_) {
    band_.headline.fontPixels = FontPointsToPixels(settings_.headlineFontPoints);
    ConnectBandEvents();
}

void BandDisplay::ConnectBandEvents() {
    BandEvents events;
    events.headlineEnter = [this] { INFOMouseEnter(); };
    events.headlineLeave = [this] { INFOMouseLeave(); };
    events.press = [this](BandPart part, MouseButton button, Point screen) {
        window_.PNL_TitleMouseDown(part, button, screen);
    };
    events.move = [this](BandPart part, Point screen) { window_.PNL_TitleMouseMove(part, screen); };
    events.release = [this](BandPart part, MouseButton button, Point) {
        window_.PNL_TitleMouseUp(part, button);
    };
    events.doubleClick = [this](BandPart part) { DoubleClick(part); };
    events.contextMenu = [this](Point screen) {
        if (hooks_.PopupMenu) hooks_.PopupMenu(screen);
    };
    platform_.SetBandEvents(std::move(events));
}

// Only the headline and the logo answer a double click; elsewhere it is a press like any other.
void BandDisplay::DoubleClick(BandPart part) {
    if (part == BandPart::Headline) window_.INFODblClick();
    if (part != BandPart::Logo) return;
    window_.IMG_LogoDblClick();
    if (hooks_.OpenHomePage) hooks_.OpenHomePage();
}

void BandDisplay::NextHeadline() {
    rotation_.NextHeadline();
    Publish();
}

void BandDisplay::MNU_TitleClick(bool titleShown) {
    ApplyTitleLayout(titleShown, settings_, band_);
    Publish();
}

void BandDisplay::MNU_ActiveWindowClick() {
    settings_.activeWindowOn = !settings_.activeWindowOn;
    if (settings_.activeWindowOn)
        mirror_.Start();
    else
        mirror_.Stop();
}

void BandDisplay::SetHeadlineFontSize(int points) {
    settings_.headlineFontPoints = points;
    band_.headline.fontPixels = FontPointsToPixels(points);
    Publish();
}

} // namespace zorvel
