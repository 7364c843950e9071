#pragma once

#include <optional>

namespace zorvel {

// Whether a compositing manager owns the screen's selection; nullopt when not on X11.
std::optional<bool> X11CompositorRunning();

} // namespace zorvel
