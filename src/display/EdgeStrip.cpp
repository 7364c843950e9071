/*
 * Decides whether the band stands close enough to the top or bottom of a monitor to hold a strip
 * of the screen there, and sets it flush with that edge when it does. The geometry works on plain
 * rectangles. The two functions at the end feed it the current settings and screens: one applies
 * the result, the other only asks. Nothing is remembered between calls.
 */
#include "display/EdgeStrip.h"

#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace zorvel {
namespace {

long long OverlapArea(const Rect& a, const Rect& b) {
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both extents are checked, since two negative ones would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

EdgePlacement PlaceAgainstEdge(Point at, Size size, const std::vector<Rect>& monitors) {
    const EdgePlacement stays{at, {}};
    const Rect band{at.x, at.y, at.x + size.width, at.y + size.height};
    const auto most = std::max_element(monitors.begin(), monitors.end(), [&](const Rect& a, const Rect& b) {
        return OverlapArea(a, band) < OverlapArea(b, band);
    });
    if (most == monitors.end() || OverlapArea(*most, band) == 0) return stays;
    const Rect& monitor = *most;

    EdgePlacement placed{at, {}};
    const Rect whole = Around(monitors);
    Rect strip{std::max(band.left, monitor.left), whole.top, std::min(band.right, monitor.right),
               whole.bottom};
    if (std::abs(band.top - monitor.top) <= kEdgeSlack) {
        placed.position.y = monitor.top;
        strip.bottom = monitor.top + size.height;
        // The thickness counts from the top of all the screens, not of this monitor: with
        // whole.top at -200, monitor.top at 0 and a band 69 high, it is 269.
        placed.strip = {ScreenEdge::Top, strip.bottom - whole.top};
    } else if (std::abs(monitor.bottom - band.bottom) <= kEdgeSlack) {
        placed.position.y = monitor.bottom - size.height;
        strip.top = placed.position.y;
        placed.strip = {ScreenEdge::Bottom, whole.bottom - strip.top};
    } else {
        return stays;
    }
    const bool coversAnother = std::any_of(monitors.begin(), monitors.end(), [&](const Rect& other) {
        // Compared by address, so `monitor` must stay a reference into `monitors`: a copy would
        // count as another screen.
        return &other != &monitor && Overlaps(other, strip);
    });
    if (coversAnother) return stays;
    placed.strip.spanLeft = strip.left - whole.left;
    placed.strip.spanRight = strip.right - whole.left;
    return placed;
}

namespace {

EdgePlacement Placement(Desktop& desktop, const Settings& settings, const BandState& band) {
    if (!settings.reserveEdge) return {band.position, {}};
    return PlaceAgainstEdge(band.position, band.size, desktop.DesktopScreens().all);
}

} // namespace

void FollowEdgeReservation(Desktop& desktop, BandSurface& surface, const Settings& settings,
                           BandState& band) {
    const auto placed = Placement(desktop, settings, band);
    if (placed.position != band.position) {
        band.position = placed.position;
        surface.UpdateBand(band);
    }
    // Sent even when no edge is held, so that the surface also hears of a band that left its edge.
    surface.SetScreenEdgeReservation(placed.strip);
}

bool HoldsEdgeStrip(Desktop& desktop, const Settings& settings, const BandState& band) {
    return Placement(desktop, settings, band).strip.edge != ScreenEdge::None;
}

} // namespace zorvel
