#pragma once

#include "platform/Desktop.h"

#include <optional>

namespace zorvel {

// Where the band shows at start-up: where the preferences put it while any screen shows part of
// it there; else, as with no saved place (a monitor unplugged since, say), centred on the
// primary screen's area that panels leave free, out of the way of the program's windows shown
// there (the first run's "Ajouter une page…" and its confirmation).
Point StartPosition(const std::optional<Point>& saved, Size band, const Screens& screens,
                    const std::vector<Rect>& shownWindows);

} // namespace zorvel
