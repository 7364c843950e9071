#include "display/Effects.h"

#include "base/FlagGuard.h"

#include <algorithm>

namespace zorvel {
namespace {

// An empty slot, or a text too short to fade, holds the band still this long.
constexpr int kEmptySlotPause = 500;
constexpr int kScrollInterval = 75;
constexpr int kFadeTelexInterval = 40;

// The fade's level climbs one a tick to its peak, which grows with the text's length so that a
// long text stays longer, and falls back to 0; the colour is full from level 15 on.
constexpr int kShortestPeak = 31;
constexpr int kFullBrightness = 15;

// The telex types one character a tick, then leaves the text with its blinking cursor for this
// many ticks; an empty slot shows the cursor alone for 10 ticks.
constexpr int kTelexHold = 57;
constexpr int kTelexEmptyTicks = 9;
constexpr int kCursorPeriod = 18;
constexpr int kCursorShown = 10;

int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

} // namespace

Effects::Effects(Platform& platform, DisplayState& state, const Settings& settings, const AutoSleep& sleep,
                 const HeadlineBoard& board, BandState& band, Timer& effectTimer, Rotation& rotation)
    : platform_(platform), state_(state), settings_(settings), sleep_(sleep), board_(board), band_(band),
      effectTimer_(effectTimer), rotation_(rotation) {}

void Effects::EffectTimerTick() {
    if (CursorOutsideBand()) state_.MouseOverHeadline = false;
    if (state_.TickBusy || sleep_.State().Asleep) return;
    // An error in a step ends the tick; the guard still lets the next tick in.
    FlagGuard busy(state_.TickBusy);
    if (state_.MouseOverHeadline) return;
    Step();
    platform_.UpdateBand(band_);
}

// The band's limits themselves count as inside.
bool Effects::CursorOutsideBand() {
    const auto cursor = platform_.CursorPos();
    const auto& at = band_.position;
    const auto& size = band_.size;
    return cursor.x < at.x || cursor.x > at.x + size.width || cursor.y < at.y ||
           cursor.y > at.y + size.height;
}

void Effects::Step() {
    switch (settings_.Effect) {
    case Transition::Scroll:
        return ScrollStep();
    case Transition::Fade:
        return FadeStep();
    case Transition::Telex:
        return TelexStep();
    }
}

void Effects::ScrollStep() {
    auto& label = band_.headline;
    label.position.y -= 1;
    if (label.text.empty()) {
        label.position.y = state_.Positions.ScrollEndTop;
        platform_.Pause(kEmptySlotPause);
    }
    if (label.position.y <= state_.Positions.ScrollEndTop) {
        label.position.y = state_.Positions.ScrollStartTop;
        FinishText();
    }
}

void Effects::FadeStep() {
    auto& label = band_.headline;
    state_.FadeLevel += state_.FadeRising ? 1 : -1;
    const int peak = std::max(kShortestPeak, 7 * Length(label.text) / 10);
    // A level carried over from a longer text by a change of effect may stand past the peak;
    // turning there too keeps such a text from climbing for ever.
    if ((state_.FadeRising && state_.FadeLevel >= peak) || state_.FadeLevel == 0)
        state_.FadeRising = !state_.FadeRising;
    if (Length(label.text) < 3) {
        platform_.Pause(kEmptySlotPause);
        state_.FadeLevel = 0;
        // The next text rises from black, whatever the level was doing before.
        state_.FadeRising = true;
    }
    if (state_.FadeLevel == 0) FinishText();
    const auto level = static_cast<std::uint8_t>(17 * std::clamp(state_.FadeLevel, 0, kFullBrightness));
    label.color = ShowsNewHeadline(state_, board_) ? Rgb{level, level, 0} : Rgb{level, level, level};
}

void Effects::TelexStep() {
    const int typed = state_.TelexCount;
    const auto& text = state_.TelexText;
    band_.headline.text = text.substr(0, static_cast<std::size_t>(std::min(typed, Length(text))));
    band_.headline.text += typed % kCursorPeriod < kCursorShown ? "_" : " ";
    state_.TelexCount = typed + 1;
    if (state_.TelexCount > Length(text) + kTelexHold ||
        (text.empty() && state_.TelexCount > kTelexEmptyTicks))
        FinishText();
}

void Effects::FinishText() {
    // The headline on the band is no longer highlighted, until the cycle finds it changed again.
    if (state_.DisplayIndex >= 0)
        state_.Shows[state_.DisplayIndex].FinishedChanges =
            board_.At(static_cast<std::size_t>(state_.DisplayIndex)).Changes;
    rotation_.NextHeadline();
}

void Effects::TransitionChosen() {
    const auto& at = state_.Positions;
    switch (settings_.Effect) {
    case Transition::Scroll:
        return Start(colours::White, at.ScrollStartTop, HorizontalAlignment::Centre, VerticalLayout::Centre,
                     kScrollInterval);
    case Transition::Fade:
        return Start(colours::Black, at.FixedTop, HorizontalAlignment::Centre, VerticalLayout::Centre,
                     kFadeTelexInterval);
    case Transition::Telex:
        return Start(colours::Lime, at.FixedTop, HorizontalAlignment::Left, VerticalLayout::Top,
                     kFadeTelexInterval);
    }
}

void Effects::Start(Rgb colour, int top, HorizontalAlignment alignment, VerticalLayout layout, int interval) {
    auto& label = band_.headline;
    label.color = colour;
    label.position.y = top;
    label.alignment = alignment;
    label.layout = layout;
    effectTimer_.SetInterval(interval);
    rotation_.NextHeadline();
    platform_.UpdateBand(band_);
}

} // namespace zorvel
