#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace zorvel {

// Told of every error dropped at the dispatch boundary, after the line on standard error. The
// program leaves it empty; the tests make an error they did not expect fail the test.
using DroppedErrorObserver = std::function<void(std::string_view handler, std::string_view error)>;

inline DroppedErrorObserver& DroppedErrors() {
    static DroppedErrorObserver observer;
    return observer;
}

// The one boundary where errors no handler caught are dropped: the handler stops where it
// failed and the program runs on. The user sees nothing; standard error gets one line that
// names the handler and the error.
inline void Deliver(std::string_view handler, const std::function<void()>& action) noexcept {
    if (!action) return;
    std::string error;
    try {
        action();
        return;
    } catch (const std::exception& caught) {
        error = caught.what();
    } catch (...) {
        error = "an error of unknown type";
    }
    try {
        std::fprintf(stderr, "zorvel: %.*s dropped an error: %s\n", static_cast<int>(handler.size()),
                     handler.data(), error.c_str());
        if (DroppedErrors()) DroppedErrors()(handler, error);
    } catch (...) {
        // Reporting must not take the program down either.
    }
}

} // namespace zorvel
