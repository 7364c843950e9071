#include "display/BandLayout.h"

namespace zorvel {
namespace {

struct TitleLayout {
    int scrollStartTop, scrollEndTop, fixedTop, backgroundTop, bandHeight;
    bool framePicturesVisible;
};

constexpr TitleLayout kWithTitle{60, -14, 19, 19, 69, true};
constexpr TitleLayout kWithoutTitle{42, -32, 0, 0, 42, false};
// Without the title strip the headline stands this much higher.
constexpr int kHeadlineRaise = 18;

} // namespace

void ApplyTitleLayout(bool titleShown, HeadlinePositions& positions, BandState& band) {
    const auto& layout = titleShown ? kWithTitle : kWithoutTitle;
    positions.scrollStartTop = layout.scrollStartTop;
    positions.scrollEndTop = layout.scrollEndTop;
    positions.fixedTop = layout.fixedTop;
    band.backgroundTop = layout.backgroundTop;
    band.framePicturesVisible = layout.framePicturesVisible;
    band.size = {kBandWidth, layout.bandHeight};
    // The running effect is not restarted: the headline moves with the layout and goes on.
    if (!titleShown) band.headline.position.y -= kHeadlineRaise;
}

int FontPointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

} // namespace zorvel
