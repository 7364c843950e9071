#include "display/ActiveWindowMirror.h"

namespace zorvel {

ActiveWindowMirror::ActiveWindowMirror(Platform& platform) : platform_(platform) {}

void ActiveWindowMirror::Start() {
    target_ = platform_.ForegroundWindow();
    if (target_ == NoWindow) return;
    targetTitle_ = platform_.WindowTitle(target_);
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
        auto title = platform_.WindowTitle(target_);
        if (!title.empty() && title != targetTitle_ && title != lastShown) targetTitle_ = title;
    }
    const auto foreground = platform_.ForegroundWindow();
    if (foreground != target_) {
        Restore();
        targetTitle_.clear();
        target_ = foreground;
        if (foreground != NoWindow) targetTitle_ = platform_.WindowTitle(foreground);
    }
    if (target_ != NoWindow) platform_.SetWindowTitle(target_, text.empty() ? targetTitle_ : text);
}

void ActiveWindowMirror::Restore() {
    if (target_ != NoWindow) platform_.SetWindowTitle(target_, targetTitle_);
}

} // namespace zorvel
