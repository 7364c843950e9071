#include "display/ActiveWindowMirror.h"

namespace zorvel {

ActiveWindowMirror::ActiveWindowMirror(Desktop& desktop) : desktop_(desktop) {}

void ActiveWindowMirror::Start() {
    target_ = desktop_.ForegroundWindow();
    if (target_ == NoWindow) return;
    targetTitle_ = desktop_.WindowTitle(target_);
}

void ActiveWindowMirror::Stop() {
    Restore();
    targetTitle_.clear();
    target_ = NoWindow;
}

void ActiveWindowMirror::Show(const std::string& text, const std::string& lastShown) {
    if (target_ != NoWindow) {
        // A title that is neither the one we keep nor the one we wrote was set by the window
        // itself since: that is the title to give back later.
        auto title = desktop_.WindowTitle(target_);
        if (!title.empty() && title != targetTitle_ && title != lastShown) targetTitle_ = title;
    }
    const auto foreground = desktop_.ForegroundWindow();
    if (foreground != target_) {
        Restore();
        targetTitle_.clear();
        target_ = foreground;
        if (foreground != NoWindow) targetTitle_ = desktop_.WindowTitle(foreground);
    }
    if (target_ != NoWindow) desktop_.SetWindowTitle(target_, text.empty() ? targetTitle_ : text);
}

void ActiveWindowMirror::Restore() {
    if (target_ != NoWindow) desktop_.SetWindowTitle(target_, targetTitle_);
}

} // namespace zorvel
