#pragma once

#include <string>

namespace zorvel {

struct TVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    std::string Text;
};

// Splits a dotted version text of four numbers; a missing or non-numeric part reads as 0.
TVersion ParseVersion(const std::string& text);

// The running program's own version, from the build's single version source.
TVersion ReadAppVersion();

} // namespace zorvel
