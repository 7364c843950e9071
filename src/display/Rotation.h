#pragma once

#include "app/RunState.h"
#include "config/SearchInfo.h"
#include "display/ActiveWindowMirror.h"
#include "display/AutoSleep.h"
#include "display/DisplaySettings.h"
#include "platform/BandState.h"

#include <optional>
#include <string>

namespace zorvel {

// Which text the band shows next: the headlines of the script's title entries in script order,
// each its number of times, then an empty slot until the headline changes.
class Rotation {
public:
    Rotation(RunState& state, SearchScript& script, BandState& band, const DisplaySettings& settings,
             AutoSleep& sleep, ActiveWindowMirror& mirror);

    // One step, each time the effect has finished with the text on the band.
    void NextHeadline();

private:
    // Moves to the next title entry, ending a pass each time it wraps; false when the script
    // has no title entry to move to.
    bool AdvanceToTitleEntry();
    void PutOnLabel(const std::string& text);

    RunState& state_;
    SearchScript& script_;
    BandState& band_;
    const DisplaySettings& settings_;
    AutoSleep& sleep_;
    ActiveWindowMirror& mirror_;
};

// The cutting length in force: none, or a number of characters. "Automatique" (0) follows the
// headline's font size, since a larger font fits fewer characters on the band.
std::optional<int> EffectiveCutLength(int newsLength, int fontPoints);

// The text cut to `length` characters and marked as cut.
std::string CutText(std::string text, std::optional<int> length);

// A headline the last fetch cycle found new is highlighted until an effect has finished it.
bool ShowsNewHeadline(const RunState& state, const SearchScript& script);

} // namespace zorvel
