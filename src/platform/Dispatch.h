#pragma once

#include <functional>

namespace zorvel {

// The one boundary where errors no handler caught are dropped without a message: the handler
// stops where it failed and the program runs on.
inline void Deliver(const std::function<void()>& handler) noexcept {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        // Dropped on purpose: no message, the next event runs normally.
    }
}

} // namespace zorvel
