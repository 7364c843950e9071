#include "display/BandDisplay.h"

#include "display/BandLayout.h"

namespace zorvel {

BandDisplay::BandDisplay(Platform& platform, RunState& state, SearchScript& script, BandState& band,
                         Timer& effectTimer)
    : platform_(platform), state_(state), band_(band), mirror_(platform, state),
      rotation_(state, script, band, settings_, sleep_, mirror_),
      effects_(platform, state, script, band, settings_, effectTimer, rotation_) {
    band_.headline.fontPixels = FontPointsToPixels(settings_.headlineFontPoints);
    platform_.SetBandEvents({[this] { INFOMouseEnter(); }, [this] { INFOMouseLeave(); }});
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
