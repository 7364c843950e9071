#include "display/ActiveWindowMirror.h"

namespace zorvel {

ActiveWindowMirror::ActiveWindowMirror(Platform& platform, RunState& state)
    : platform_(platform), state_(state) {}

void ActiveWindowMirror::Start() {
    state_.TargetWindow = platform_.ForegroundWindow();
    if (state_.TargetWindow == NoWindow) return;
    state_.TargetTitle = platform_.WindowTitle(state_.TargetWindow);
}

void ActiveWindowMirror::Stop() {
    Restore();
    state_.TargetTitle.clear();
    state_.TargetWindow = NoWindow;
}

void ActiveWindowMirror::Show(const std::string& text) {
    if (state_.TargetWindow != NoWindow) {
        // A title that is neither the one we keep nor the one we wrote was set by the window
        // itself since: that is the title to give back later.
        auto title = platform_.WindowTitle(state_.TargetWindow);
        if (!title.empty() && title != state_.TargetTitle && title != state_.LastShownText)
            state_.TargetTitle = title;
    }
    const auto foreground = platform_.ForegroundWindow();
    if (foreground != state_.TargetWindow) {
        Restore();
        state_.TargetTitle.clear();
        state_.TargetWindow = foreground;
        if (foreground != NoWindow) state_.TargetTitle = platform_.WindowTitle(foreground);
    }
    if (state_.TargetWindow != NoWindow)
        platform_.SetWindowTitle(state_.TargetWindow, text.empty() ? state_.TargetTitle : text);
}

void ActiveWindowMirror::Restore() {
    if (state_.TargetWindow != NoWindow) platform_.SetWindowTitle(state_.TargetWindow, state_.TargetTitle);
}

} // namespace zorvel
