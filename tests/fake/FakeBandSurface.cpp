// The fake platform's band: what it shows, its menus, and the mouse a test moves over it.
#include "platform/Dispatch.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>

namespace zorvel {

// Compares with the previous state before replacing it, so the trace gets a line only when
// visibility, blending or alpha changes. Other changes, such as the position, leave no trace and
// are read from `band`.
void FakePlatform::UpdateBand(const BandState& state) {
    if (state.visible != band.visible) Record(state.visible ? "band show" : "band hide");
    if (state.alphaBlend != band.alphaBlend) Record(state.alphaBlend ? "band blend on" : "band blend off");
    if (state.alphaValue != band.alphaValue) Record("band alpha " + std::to_string(state.alphaValue));
    band = state;
}

// The menu enters itself in popupMenus_ and leaves it when destroyed, so it must not outlive this
// platform.
std::unique_ptr<PopupMenu> FakePlatform::CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) {
    return std::make_unique<FakePopupMenu>(model, std::move(events), popupMenus_);
}

// Entering and leaving the label do not touch `cursor`; a test that needs a position has to move
// the mouse as well.
void FakePlatform::EnterHeadline() {
    ReportMouse("headlineEnter", [](BandMouse& mouse) { mouse.HeadlineEnter(); });
}

void FakePlatform::LeaveHeadline() {
    ReportMouse("headlineLeave", [](BandMouse& mouse) { mouse.HeadlineLeave(); });
}

void FakePlatform::EnterBand() {
    ReportMouse("bandEnter", [](BandMouse& mouse) { mouse.BandEnter(); });
}

void FakePlatform::LeaveBand() {
    ReportMouse("bandLeave", [](BandMouse& mouse) { mouse.BandLeave(); });
}

void FakePlatform::MouseMove(BandPart part, Point at) {
    cursor = at;
    ReportMouse("move", [&](BandMouse& mouse) { mouse.Move(part, at); });
}

void FakePlatform::MousePress(BandPart part, Point at, MouseButton button) {
    cursor = at;
    ReportMouse("press", [&](BandMouse& mouse) { mouse.Press(part, button, at); });
}

void FakePlatform::MouseRelease(BandPart part, Point at, MouseButton button) {
    cursor = at;
    ReportMouse("release", [&](BandMouse& mouse) { mouse.Release(part, button, at); });
}

void FakePlatform::Click(BandPart part, Point at) {
    MousePress(part, at);
    MouseRelease(part, at);
}

// The double click is reported without a point, so the cursor is set first for a handler that asks
// for its position.
void FakePlatform::MouseDoubleClick(BandPart part, Point at) {
    cursor = at;
    ReportMouse("doubleClick", [&](BandMouse& mouse) { mouse.DoubleClick(part); });
    MousePress(part, at);
}

// The press and the release are both delivered before the menu is asked for, so no button is down
// by then.
void FakePlatform::RightClick(BandPart part, Point at) {
    MousePress(part, at, MouseButton::Right);
    MouseRelease(part, at, MouseButton::Right);
    ReportMouse("contextMenu", [&](BandMouse& mouse) { mouse.ContextMenu(at); });
}

void FakePlatform::ActivateHeadline() {
    ReportMouse("headlineActivated", [](BandMouse& mouse) { mouse.HeadlineActivated(); });
}

// Nothing is reported before the application has said where the mouse goes.
void FakePlatform::ReportMouse(std::string_view handler, const std::function<void(BandMouse&)>& report) {
    Deliver(handler, [&] {
        // Tested inside the delivered action, so what counts is the receiver set when the action
        // runs.
        if (bandMouse_) report(*bandMouse_);
    });
}

void FakePlatform::BringBandToFront() {
    Record("band to front");
}

} // namespace zorvel
