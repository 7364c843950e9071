#include "display/Rotation.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <algorithm>

namespace zorvel {

Rotation::Rotation(DisplayState& state, const CycleState& cycle, const Settings& settings,
                   SearchScript& script, BandState& band, AutoSleep& sleep, ActiveWindowMirror& mirror)
    : state_(state), cycle_(cycle), settings_(settings), script_(script), band_(band), sleep_(sleep),
      mirror_(mirror) {}

void Rotation::NextHeadline() {
    std::string text;
    if (!cycle_.TitlesSeen) {
        text = FromUtf8("Obtention des données...");
    } else {
        if (!AdvanceToTitleEntry()) return;
        auto& entry = script_[static_cast<std::size_t>(state_.DisplayIndex)];
        if (settings_.MaxDisplay > 0 && entry.ShowCount == settings_.MaxDisplay) {
            // Shown its number of times: an empty slot until the headline changes.
        } else if (entry.Value.empty()) {
            // Not extracted yet: the band keeps what it shows.
            return;
        } else {
            text = TrimSpaces(entry.Caption + " " + entry.Value);
            ++entry.ShowCount;
            state_.ShownThisPass = true;
            sleep_.WakeUp();
        }
    }
    text = CutText(std::move(text), EffectiveCutLength(settings_.NewsLength, settings_.BandFontSize));
    PutOnLabel(text);
    if (settings_.ActiveWindow) mirror_.Show(text, state_.LastShownText);
    state_.LastShownText = text;
}

bool Rotation::AdvanceToTitleEntry() {
    auto isTitle = [](const SearchEntry& entry) { return entry.SearchType == TitleEntry; };
    // A script without any title entry (released at shutdown, say) must not hold the band in a loop.
    if (std::none_of(script_.begin(), script_.end(), isTitle)) return false;
    do {
        if (++state_.DisplayIndex >= static_cast<int>(script_.size())) {
            state_.DisplayIndex = 0;
            sleep_.EndOfPass();
            state_.ShownThisPass = false;
        }
    } while (!isTitle(script_[static_cast<std::size_t>(state_.DisplayIndex)]));
    return true;
}

void Rotation::PutOnLabel(const std::string& text) {
    auto& label = band_.headline;
    const bool highlighted = ShowsNewHeadline(state_, script_);
    switch (settings_.Effect) {
    case Transition::Telex:
        state_.TelexText = text;
        state_.TelexCount = 0;
        label.color = highlighted ? colours::Yellow : colours::Lime;
        label.text.clear();
        break;
    case Transition::Scroll:
        label.text = text;
        label.color = highlighted ? colours::Yellow : colours::White;
        break;
    case Transition::Fade:
        // The fade sets the colour at its next step, from its level.
        label.text = text;
        break;
    }
}

std::optional<int> EffectiveCutLength(int newsLength, int fontPoints) {
    if (newsLength > 0) return newsLength;
    if (newsLength < 0) return std::nullopt;
    if (fontPoints > 10) return 60;
    if (fontPoints > 8) return 80;
    return std::nullopt;
}

std::string CutText(std::string text, std::optional<int> length) {
    if (length && text.size() > static_cast<std::size_t>(*length)) {
        text.resize(static_cast<std::size_t>(*length));
        text += "...";
    }
    return text;
}

bool ShowsNewHeadline(const DisplayState& state, const SearchScript& script) {
    if (state.DisplayIndex < 0 || state.DisplayIndex >= static_cast<int>(script.size())) return false;
    return script[static_cast<std::size_t>(state.DisplayIndex)].Changed;
}

} // namespace zorvel
