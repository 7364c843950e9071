/*
 * Builds a history row's date text from one clock reading, so date and time agree.
 */
#include "history/RowDate.h"

namespace zorvel {

std::string RowDateText(Clock& clock) {
    const auto now = clock.LocalNow();
    std::string text = clock.ShortDate(now);
    if (now.hour != 0 || now.minute != 0 || now.second != 0) text += " " + clock.LongTime(now);
    return text;
}

} // namespace zorvel
