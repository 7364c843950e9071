#pragma once

#include "config/Settings.h"
#include "platform/BandSurface.h"
#include "platform/Desktop.h"

#include <vector>

namespace zorvel {

// How far from a monitor's top or bottom edge a band still stands against it: the few pixels a
// drag leaves.
inline constexpr int kEdgeSlack = 8;

// Where the band goes and the strip it reserves there.
struct EdgePlacement {
    Point position;
    EdgeReservation strip;
};

// The band at `at` against the top or bottom edge of the monitor it mostly covers is moved flush
// with it and reserves that strip over its own columns on that monitor. A band elsewhere, or one
// whose strip would cover another monitor (an edge between two), stays where it is and reserves
// nothing.
EdgePlacement PlaceAgainstEdge(Point at, Size size, const std::vector<Rect>& monitors);

// Reserves the band's strip while the switch is on, moving the band flush, or gives it back.
void FollowEdgeReservation(Desktop& desktop, BandSurface& surface, const Settings& settings, BandState& band);

// Whether the band, where it stands on the monitors now, holds a strip of the screen.
bool HoldsEdgeStrip(Desktop& desktop, const Settings& settings, const BandState& band);

} // namespace zorvel
