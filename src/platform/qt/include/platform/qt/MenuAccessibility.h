#pragma once

namespace zorvel {

// Assistive tools read a menu's switches as switches: a check item as a check box, an item of an
// exclusive group as a radio button, each with its tick; other items stay the toolkit's. Installs
// itself once for the program, whichever menu asks first.
void MakeMenuSwitchesAccessible();

} // namespace zorvel
