#pragma once

#include <string>

namespace zorvel {

// A version as four numbers and as the text they were read from.
struct VersionNumber {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
    std::string text;
};

// Splits a dotted version text of four numbers; a missing or non-numeric part reads as 0.
VersionNumber ParseVersion(const std::string& text);

// The running program's own version, from the build's single version source.
VersionNumber ReadAppVersion();

} // namespace zorvel
