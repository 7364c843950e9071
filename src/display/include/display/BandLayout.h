#pragma once

#include "display/DisplayState.h"
#include "platform/BandState.h"

namespace zorvel {

constexpr int kBandWidth = 320;

// Sets the band layout with the title strip shown (the default) or hidden: where the headline
// scrolls from and to, where it stands still, the frame pictures and the band's height.
void ApplyTitleLayout(bool titleShown, HeadlinePositions& positions, BandState& band);

// A font size in points as pixels on a 96 dots-per-inch screen, rounded as the system does.
int FontPointsToPixels(int points);

} // namespace zorvel
