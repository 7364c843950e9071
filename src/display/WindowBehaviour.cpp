#include "display/WindowBehaviour.h"

#include "base/Characters.h"
#include "display/ClickLink.h"
#include "display/EdgeStrip.h"

namespace zorvel {
namespace {

// A label showing fewer characters (a telex just starting, say) shows no headline yet.
constexpr std::size_t kShortestClickableText = 3;

} // namespace

WindowBehaviour::WindowBehaviour(Desktop& desktop, BandSurface& surface, DisplayState& state,
                                 const Settings& settings, const SearchScript& script,
                                 const HeadlineBoard& board, BandState& band, AutoSleep& sleep,
                                 BandTimers& timers)
    : desktop_(desktop), surface_(surface), state_(state), settings_(settings), script_(script),
      board_(board), band_(band), sleep_(sleep), timers_(timers) {}

void WindowBehaviour::MousePress(BandPart, MouseButton button, Point screen) {
    if (button != MouseButton::Left) return;
    // The second press of a double click does not start a drag.
    if (state_.ignoreNextPress) {
        state_.ignoreNextPress = false;
        return;
    }
    dragging_ = true;
    dragLastPos_ = screen;
    pressPosition_ = band_.position;
}

void WindowBehaviour::MouseMove(BandPart sender, Point screen) {
    state_.mouseOverHeadline = sender == BandPart::Headline;
    sleep_.WakeUp();
    timers_.Follow();
    if (!dragging_) return;
    band_.position.x += screen.x - dragLastPos_.x;
    band_.position.y += screen.y - dragLastPos_.y;
    dragLastPos_ = screen;
    Publish();
}

LinkOpening WindowBehaviour::MouseRelease(BandPart sender, MouseButton button) {
    if (button != MouseButton::Left) return LinkOpening::None;
    const bool dragged = dragging_ && band_.position != pressPosition_;
    dragging_ = false;
    // Where a drag ends decides the strip the band holds, not each step of it.
    if (dragged) FollowEdgeReservation(desktop_, surface_, settings_, band_);
    // A band moved by even one pixel was dragged, not clicked; the logo has its own double click.
    if (band_.position == pressPosition_ && !DoubleClickMode() && sender != BandPart::Logo)
        return OpenHeadline();
    return LinkOpening::None;
}

LinkOpening WindowBehaviour::HeadlineDoubleClick() {
    return DoubleClickMode() ? OpenHeadline() : LinkOpening::None;
}

LinkOpening WindowBehaviour::OpenHeadline() {
    if (DoubleClickMode()) state_.ignoreNextPress = true;
    return OpenShownLink();
}

LinkOpening WindowBehaviour::OpenShownLink() {
    if (CharacterCount(band_.headline.text) < kShortestClickableText) return LinkOpening::None;
    const auto link = HeadlineLink(script_, board_, state_.displayIndex);
    // What the desktop makes of the address is its own business: nothing is reported back.
    if (!link.empty()) {
        desktop_.OpenUrl(link);
        return LinkOpening::Opened;
    }
    return HeadlineLinkRefused(script_, board_, state_.displayIndex) ? LinkOpening::NotAWebAddress
                                                                     : LinkOpening::None;
}

void WindowBehaviour::LogoDoubleClick() {
    dragging_ = false;
    if (DoubleClickMode()) state_.ignoreNextPress = true;
}

void WindowBehaviour::SetTransparency(bool alphaBlend, int alphaValue) {
    band_.alphaBlend = alphaBlend;
    band_.alphaValue = alphaValue;
    // Chosen on a sleeping band (the cursor resting on it, so no move woke it), the level is
    // also the one to come back to: waking would otherwise undo the choice for the whole run.
    sleep_.KeepLookForWaking(alphaBlend, alphaValue);
    Publish();
    timers_.Follow();
}

void WindowBehaviour::MenuOpening() {
    state_.mouseOverHeadline = false;
    timers_.Follow();
    surface_.BringBandToFront();
}

} // namespace zorvel
