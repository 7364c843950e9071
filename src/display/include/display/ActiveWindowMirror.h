#pragma once

#include "platform/Desktop.h"

#include <string>

namespace zorvel {

// Writes the band's texts into the title bar of the window active on the desktop, and gives
// each window its own title back once the user has moved on from it.
class ActiveWindowMirror {
public:
    explicit ActiveWindowMirror(Desktop& desktop);

    // The option was switched on: the window active now becomes the target.
    void Start();
    // The option was switched off: the target gets its own title back and is let go.
    void Stop();
    // One step of the rotation showed `text` (empty for an empty slot); `lastShown` is what the
    // step before showed, which the target's title may still hold.
    void Show(const std::string& text, const std::string& lastShown);

    WindowId Target() const { return target_; }
    const std::string& TargetTitle() const { return targetTitle_; }

private:
    void Restore();

    Desktop& desktop_;
    WindowId target_ = NoWindow;
    // The target's own title, given back when the band moves on from it.
    std::string targetTitle_;
};

} // namespace zorvel
