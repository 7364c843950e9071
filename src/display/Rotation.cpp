/*
 * Picks the text for each step of the rotation and keeps the counts that limit how often a
 * headline is shown. A step moves to the next title entry, checks its board line against those
 * counts, then cuts the text and passes it to the mirror if that option is on. The caller must
 * tell two results apart: no value leaves the band as it is, an empty string is an empty slot.
 */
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
    if (!cycle_.titlesSeen) {
        text = FromUtf8("Obtention des données...");
    } else {
        if (!AdvanceToTitleEntry()) return std::nullopt;
        const auto index = static_cast<std::size_t>(state_.displayIndex);
        const auto& line = cycle_.board.At(index);
        auto& shows = state_.shows[state_.displayIndex];
        // A new headline counts its shows from 0 again but keeps finishedChanges, which belongs to
        // the highlighting.
        if (shows.newHeadlines != line.newHeadlines) shows = {line.newHeadlines, 0, shows.finishedChanges};
        if (line.failed || (settings_.maxDisplay > 0 && shows.count == settings_.maxDisplay)) {
            // Shown its number of times, or its page's markers found nothing: an empty slot until
            // a new headline comes.
        } else if (line.text.empty()) {
            // Not extracted yet: the band keeps what it shows.
            return std::nullopt;
        } else {
            text = TrimSpaces(script_[index].caption + " " + line.text);
            ++shows.count;
            state_.shownThisPass = true;
            sleep_.WakeUp();
        }
    }
    text = CutText(std::move(text), EffectiveCutLength(settings_.newsLength, settings_.bandFontSize));
    // The mirror needs the text of the step before, so lastShownText is replaced only afterwards.
    if (settings_.activeWindow) mirror_.Show(text, state_.lastShownText);
    state_.lastShownText = text;
    return text;
}

bool Rotation::AdvanceToTitleEntry() {
    auto isTitle = [](const SearchEntry& entry) { return entry.searchType == TitleEntry; };
    // A script without any title entry must not hold the band in a loop.
    if (std::none_of(script_.begin(), script_.end(), isTitle)) return false;
    do {
        if (++state_.displayIndex >= static_cast<int>(script_.size())) {
            state_.displayIndex = 0;
            // Called before the reset, while shownThisPass still describes the pass that just
            // ended.
            sleep_.EndOfPass();
            state_.shownThisPass = false;
        }
    } while (!isTitle(script_[static_cast<std::size_t>(state_.displayIndex)]));
    return true;
}

// A positive setting is taken as it is and a negative one means no cutting. At 0, 11 points or
// more give 60, 9 or 10 give 80, and 8 or less give no limit.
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
        // The dots come on top of the length: 61 characters cut to 60 end up as 63.
        text += "...";
    }
    return text;
}

bool ShowsNewHeadline(const DisplayState& state, const HeadlineBoard& board) {
    if (state.displayIndex < 0) return false;
    const auto& line = board.At(static_cast<std::size_t>(state.displayIndex));
    const auto shows = state.shows.find(state.displayIndex);
    // An entry without a record has not been finished by an effect, so its change still counts as
    // new.
    return line.changed && (shows == state.shows.end() || shows->second.finishedChanges != line.changes);
}

} // namespace zorvel
