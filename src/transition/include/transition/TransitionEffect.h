#pragma once

#include "platform/BandState.h"

#include <optional>
#include <string>

namespace zorvel {

class Clock;

namespace colours {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Lime{0, 255, 0};
constexpr Rgb Black{0, 0, 0};
} // namespace colours

// Where the headline scrolls from and to, and where it stands still, in the band layout in force.
struct HeadlinePositions {
    int scrollStartTop = 60;
    int scrollEndTop = -14;
    int fixedTop = 19;
};

// How the headline label stands once a transition is chosen, until its first text.
struct TransitionStart {
    Rgb colour;
    int top = 0;
    HorizontalAlignment alignment = HorizontalAlignment::Centre;
    VerticalLayout layout = VerticalLayout::Centre;
    // The effect timer's interval in milliseconds.
    int interval = 0;
};

enum class StepResult { Wait, Finished };

// A colour for the headline label, or none to leave it as it is.
using Paint = std::optional<Rgb>;

// A new headline is shown yellow, whatever the transition's own colour.
constexpr Rgb Highlighted(bool highlighted, Rgb plain) {
    return highlighted ? colours::Yellow : plain;
}

// One way of passing from one headline to the next. It keeps its own counters, which carry over
// from one text to the next and across changes of transition; the band's effects own the label's
// colour and set it from what the transition answers.
class TransitionEffect {
public:
    virtual ~TransitionEffect() = default;

    // The transition is chosen.
    virtual TransitionStart Start(const HeadlinePositions& at) const = 0;
    // The rotation gives the next text; `highlighted` when it is a new headline.
    virtual Paint Show(LabelState& label, const std::string& text, bool highlighted) = 0;
    // One tick of the effect timer; `clock` makes the blocking pauses.
    virtual StepResult Step(LabelState& label, const HeadlinePositions& at, Clock& clock) = 0;
    // The colour once a step, and the text a finished step brought, are on the label.
    virtual Paint AfterStep(bool) const { return std::nullopt; }
};

} // namespace zorvel
