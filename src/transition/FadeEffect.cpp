#include "base/Characters.h"
#include "platform/Clock.h"
#include "transition/Transitions.h"

#include <algorithm>
#include <cstdint>

namespace zorvel {
namespace {

constexpr int kInterval = 40;
// A text too short to fade holds the band still this long.
constexpr int kShortTextPause = 500;
// The level climbs one a tick to its peak, which grows with the text's length so that a long
// text stays longer, and falls back to 0; the colour is full from level 15 on.
constexpr int kShortestPeak = 31;
constexpr int kFullBrightness = 15;

int Length(const std::string& text) {
    return static_cast<int>(CharacterCount(text));
}

// The text brightens from black, stays, and darkens back to black before the next comes.
class FadeEffect final : public TransitionEffect {
public:
    TransitionStart Start(const HeadlinePositions& at) const override {
        return {colours::Black, at.fixedTop, HorizontalAlignment::Centre, VerticalLayout::Centre, kInterval};
    }

    // The colour follows the level, from the next step on.
    Paint Show(LabelState& label, const std::string& text, bool) override {
        label.text = text;
        return std::nullopt;
    }

    StepResult Step(LabelState& label, const HeadlinePositions&, Clock& clock) override {
        level_ += rising_ ? 1 : -1;
        const int peak = std::max(kShortestPeak, 7 * Length(label.text) / 10);
        // A level carried over from a longer text by a change of transition may stand past the
        // peak; turning there too keeps such a text from climbing for ever.
        if ((rising_ && level_ >= peak) || level_ == 0) rising_ = !rising_;
        if (Length(label.text) < 3) {
            clock.Pause(kShortTextPause);
            level_ = 0;
            // The next text rises from black, whatever the level was doing before.
            rising_ = true;
        }
        return level_ == 0 ? StepResult::Finished : StepResult::Wait;
    }

    // Set after the next text is on the label, so each text starts black.
    Paint AfterStep(bool highlighted) const override {
        const auto k = static_cast<std::uint8_t>(17 * std::clamp(level_, 0, kFullBrightness));
        return highlighted ? Rgb{k, k, 0} : Rgb{k, k, k};
    }

private:
    bool rising_ = true;
    int level_ = 0;
};

} // namespace

std::unique_ptr<TransitionEffect> MakeFadeEffect() {
    return std::make_unique<FadeEffect>();
}

} // namespace zorvel
