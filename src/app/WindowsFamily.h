#pragma once

#include "platform/Platform.h"

namespace zorvel {

// The family code of an operating-system version: 1 to 3 for the old consumer family,
// 0 when that family's version is not recognised, 4 for the old workstation release, 5 for
// everything later. Codes 3 and 5 can blend windows.
int GetWindowsFamily(OsPlatform platform, int major, int minor);

inline bool IsTransparencyAvailable(int family) {
    return family == 3 || family == 5;
}

} // namespace zorvel
