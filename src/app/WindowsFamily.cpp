/*
 * Sorts a system version into a family code by platform, then major, then minor.
 */
#include "app/WindowsFamily.h"

namespace zorvel {

int GetWindowsFamily(OsPlatform platform, int major, int minor) {
    if (platform != OsPlatform::Family9x) return major == 4 ? 4 : 5;
    if (major != 4) return 0;
    if (minor == 0) return 1;
    if (minor >= 10 && minor <= 89) return 2;
    if (minor >= 90) return 3;
    // Minors 1 to 9 end here.
    return 0;
}

} // namespace zorvel
