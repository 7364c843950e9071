#pragma once

#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/ActiveWindowMirror.h"
#include "display/AutoSleep.h"
#include "display/DisplayState.h"
#include "retrieval/CycleState.h"

#include <optional>
#include <string>

namespace zorvel {

// Which text the band shows next: the headlines the board holds for the script's title entries,
// in script order, each its number of times, then an empty slot until a new headline comes.
class Rotation {
public:
    Rotation(DisplayState& state, const CycleState& cycle, const Settings& settings,
             const SearchScript& script, AutoSleep& sleep, ActiveWindowMirror& mirror);

    // One step, each time the effect has finished with the text on the band: the text to show
    // next, cut to its length (empty for an empty slot), or none when the band keeps what it shows.
    [[nodiscard]] std::optional<std::string> NextHeadline();

private:
    // Moves to the next title entry, ending a pass each time it wraps; false when the script
    // has no title entry to move to.
    bool AdvanceToTitleEntry();

    DisplayState& state_;
    const CycleState& cycle_;
    const Settings& settings_;
    const SearchScript& script_;
    AutoSleep& sleep_;
    ActiveWindowMirror& mirror_;
};

// The cutting length in force: none, or a number of characters. "Automatique" (0) follows the
// headline's font size, since a larger font fits fewer characters on the band.
std::optional<int> EffectiveCutLength(int newsLength, int fontPoints);

// The text cut to `length` characters and marked as cut.
std::string CutText(std::string text, std::optional<int> length);

// A headline the last fetch cycle found changed is highlighted until an effect has finished it.
bool ShowsNewHeadline(const DisplayState& state, const HeadlineBoard& board);

} // namespace zorvel
