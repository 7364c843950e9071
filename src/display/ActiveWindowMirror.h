#pragma once

#include "app/RunState.h"
#include "platform/Platform.h"

#include <string>

namespace zorvel {

// Writes the band's texts into the title bar of the window active on the desktop, and gives
// each window its own title back once the user has moved on from it.
class ActiveWindowMirror {
public:
    ActiveWindowMirror(Platform& platform, RunState& state);

    // The option was switched on: the window active now becomes the target.
    void Start();
    // The option was switched off: the target gets its own title back and is let go.
    void Stop();
    // One step of the rotation showed `text` (empty for an empty slot).
    void Show(const std::string& text);

private:
    void Restore();

    Platform& platform_;
    RunState& state_;
};

} // namespace zorvel
