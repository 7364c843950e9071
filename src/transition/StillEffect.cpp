#include "transition/Transitions.h"

namespace zorvel {
namespace {

constexpr int kInterval = 75;
// A text stays as long as the scroll takes to carry it across the band with the title shown; an
// empty slot about as long as the scroll pauses on one, without blocking the band meanwhile.
constexpr int kTextTicks = 74;
constexpr int kEmptySlotTicks = 7;

// For users who want no motion: the next text replaces the last in place.
class StillEffect final : public TransitionEffect {
public:
    TransitionStart Start(const HeadlinePositions& at) const override {
        return {colours::White, at.fixedTop, HorizontalAlignment::Centre, VerticalLayout::Centre, kInterval};
    }

    Paint Show(LabelState& label, const std::string& text, bool highlighted) override {
        label.text = text;
        held_ = 0;
        return Highlighted(highlighted, colours::White);
    }

    StepResult Step(LabelState& label, const HeadlinePositions&, Clock&) override {
        ++held_;
        return held_ < (label.text.empty() ? kEmptySlotTicks : kTextTicks) ? StepResult::Wait
                                                                           : StepResult::Finished;
    }

private:
    int held_ = 0;
};

} // namespace

std::unique_ptr<TransitionEffect> MakeStillEffect() {
    return std::make_unique<StillEffect>();
}

} // namespace zorvel
