#pragma once

#include "platform/Clock.h"

#include <string>

namespace zorvel {

// The date text of a history row: the short date, then the long time unless it is exactly
// midnight.
std::string RowDateText(Clock& clock);

} // namespace zorvel
