#include "platform/Clock.h"
#include "transition/Transitions.h"

namespace zorvel {
namespace {

constexpr int kInterval = 75;
// An empty slot holds the band still this long.
constexpr int kEmptySlotPause = 500;

// The text comes up from under the bottom strip one pixel a tick and leaves under the title.
class ScrollEffect final : public TransitionEffect {
public:
    TransitionStart Start(const HeadlinePositions& at) const override {
        return {colours::White, at.scrollStartTop, HorizontalAlignment::Centre, VerticalLayout::Centre,
                kInterval};
    }

    Paint Show(LabelState& label, const std::string& text, bool highlighted) override {
        label.text = text;
        return Highlighted(highlighted, colours::White);
    }

    StepResult Step(LabelState& label, const HeadlinePositions& at, Clock& clock) override {
        label.position.y -= 1;
        if (label.text.empty()) {
            label.position.y = at.scrollEndTop;
            clock.Pause(kEmptySlotPause);
        }
        if (label.position.y > at.scrollEndTop) return StepResult::Wait;
        label.position.y = at.scrollStartTop;
        return StepResult::Finished;
    }
};

} // namespace

std::unique_ptr<TransitionEffect> MakeScrollEffect() {
    return std::make_unique<ScrollEffect>();
}

} // namespace zorvel
