#include "display/Rotation.h"

#include "base/Characters.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <algorithm>

namespace zorvel {

Rotation::Rotation(DisplayState& state, const CycleState& cycle, const Settings& settings,
                   const SearchScript& script, AutoSleep& sleep, ActiveWindowMirror& mirror)
    : state_(state), cycle_(cycle), settings_(settings), script_(script), sleep_(sleep), mirror_(mirror) {}

std::optional<std::string> Rotation::NextHeadline() {
    std::string text;
    if (!cycle_.TitlesSeen) {
        text = FromUtf8("Obtention des données...");
    } else {
        if (!AdvanceToTitleEntry()) return std::nullopt;
        const auto index = static_cast<std::size_t>(state_.DisplayIndex);
        const auto& line = cycle_.Board.At(index);
        auto& shows = state_.Shows[state_.DisplayIndex];
        if (shows.NewHeadlines != line.NewHeadlines) shows = {line.NewHeadlines, 0, shows.FinishedChanges};
        if (line.Failed || (settings_.MaxDisplay > 0 && shows.Count == settings_.MaxDisplay)) {
            // Shown its number of times, or its page's markers found nothing: an empty slot until
            // a new headline comes.
        } else if (line.Text.empty()) {
            // Not extracted yet: the band keeps what it shows.
            return std::nullopt;
        } else {
            text = TrimSpaces(script_[index].Caption + " " + line.Text);
            ++shows.Count;
            state_.ShownThisPass = true;
            sleep_.WakeUp();
        }
    }
    text = CutText(std::move(text), EffectiveCutLength(settings_.NewsLength, settings_.BandFontSize));
    if (settings_.ActiveWindow) mirror_.Show(text, state_.LastShownText);
    state_.LastShownText = text;
    return text;
}

bool Rotation::AdvanceToTitleEntry() {
    auto isTitle = [](const SearchEntry& entry) { return entry.SearchType == TitleEntry; };
    // A script without any title entry must not hold the band in a loop.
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

std::optional<int> EffectiveCutLength(int newsLength, int fontPoints) {
    if (newsLength > 0) return newsLength;
    if (newsLength < 0) return std::nullopt;
    if (fontPoints > 10) return 60;
    if (fontPoints > 8) return 80;
    return std::nullopt;
}

std::string CutText(std::string text, std::optional<int> length) {
    if (length && CharacterCount(text) > static_cast<std::size_t>(*length)) {
        text.resize(FirstCharactersSize(text, static_cast<std::size_t>(*length)));
        text += "...";
    }
    return text;
}

bool ShowsNewHeadline(const DisplayState& state, const HeadlineBoard& board) {
    if (state.DisplayIndex < 0) return false;
    const auto& line = board.At(static_cast<std::size_t>(state.DisplayIndex));
    const auto shows = state.Shows.find(state.DisplayIndex);
    return line.Changed && (shows == state.Shows.end() || shows->second.FinishedChanges != line.Changes);
}

} // namespace zorvel
