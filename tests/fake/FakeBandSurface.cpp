// The fake platform's band: what it shows, its menus, and the mouse a test moves over it.
#include "platform/Dispatch.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>

namespace zorvel {

void FakePlatform::UpdateBand(const BandState& state) {
    if (state.visible != band.visible) Record(state.visible ? "band show" : "band hide");
    if (state.alphaBlend != band.alphaBlend) Record(state.alphaBlend ? "band blend on" : "band blend off");
    if (state.alphaValue != band.alphaValue) Record("band alpha " + std::to_string(state.alphaValue));
    band = state;
}

std::unique_ptr<PopupMenu> FakePlatform::CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) {
    return std::make_unique<FakePopupMenu>(model, std::move(events), popupMenus_);
}

void FakePlatform::EnterHeadline() {
    Deliver("headlineEnter", bandEvents_.headlineEnter);
}

void FakePlatform::LeaveHeadline() {
    Deliver("headlineLeave", bandEvents_.headlineLeave);
}

void FakePlatform::MouseMove(BandPart part, Point at) {
    cursor = at;
    Deliver("move", [&] {
        if (bandEvents_.move) bandEvents_.move(part, at);
    });
}

void FakePlatform::MousePress(BandPart part, Point at, MouseButton button) {
    cursor = at;
    Deliver("press", [&] {
        if (bandEvents_.press) bandEvents_.press(part, button, at);
    });
}

void FakePlatform::MouseRelease(BandPart part, Point at, MouseButton button) {
    cursor = at;
    Deliver("release", [&] {
        if (bandEvents_.release) bandEvents_.release(part, button, at);
    });
}

void FakePlatform::Click(BandPart part, Point at) {
    MousePress(part, at);
    MouseRelease(part, at);
}

void FakePlatform::MouseDoubleClick(BandPart part, Point at) {
    cursor = at;
    Deliver("doubleClick", [&] {
        if (bandEvents_.doubleClick) bandEvents_.doubleClick(part);
    });
    MousePress(part, at);
}

void FakePlatform::RightClick(BandPart part, Point at) {
    MousePress(part, at, MouseButton::Right);
    MouseRelease(part, at, MouseButton::Right);
    Deliver("contextMenu", [&] {
        if (bandEvents_.contextMenu) bandEvents_.contextMenu(at);
    });
}

void FakePlatform::BringBandToFront() {
    Record("band to front");
}

} // namespace zorvel
