#pragma once

#include "platform/Desktop.h"

#include <optional>

namespace zorvel {

// Where the band shows at start-up: where the preferences put it while any screen shows part of
// it there; else, as with no saved place (a monitor unplugged since, say), centred on the
// primary screen's area that panels leave free.
Point StartPosition(const std::optional<Point>& saved, Size band, const Screens& screens);

} // namespace zorvel
