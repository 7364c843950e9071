#include "base/Characters.h"
#include "transition/Transitions.h"

#include <algorithm>

namespace zorvel {
namespace {

constexpr int kInterval = 40;
// The telex types one character a tick, then leaves the text with its blinking cursor for this
// many ticks; an empty slot shows the cursor alone for 10 ticks.
constexpr int kHold = 57;
constexpr int kEmptyTicks = 9;
constexpr int kCursorPeriod = 18;
constexpr int kCursorShown = 10;

class TelexEffect final : public TransitionEffect {
public:
    TransitionStart Start(const HeadlinePositions& at) const override {
        return {colours::Lime, at.fixedTop, HorizontalAlignment::Left, VerticalLayout::Top, kInterval};
    }

    // The label starts empty: the steps type the text.
    Paint Show(LabelState& label, const std::string& text, bool highlighted) override {
        text_ = text;
        typed_ = 0;
        label.text.clear();
        return Highlighted(highlighted, colours::Lime);
    }

    StepResult Step(LabelState& label, const HeadlinePositions&, Clock&) override {
        // One character a step, a letter with its accents, never a part of one.
        const int length = static_cast<int>(CharacterCount(text_));
        label.text =
            text_.substr(0, FirstCharactersSize(text_, static_cast<std::size_t>(std::min(typed_, length))));
        label.text += typed_ % kCursorPeriod < kCursorShown ? "_" : " ";
        ++typed_;
        const bool done = typed_ > length + kHold || (text_.empty() && typed_ > kEmptyTicks);
        return done ? StepResult::Finished : StepResult::Wait;
    }

private:
    std::string text_;
    int typed_ = 0;
};

} // namespace

std::unique_ptr<TransitionEffect> MakeTelexEffect() {
    return std::make_unique<TelexEffect>();
}

} // namespace zorvel
