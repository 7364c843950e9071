/*
 * Builds a row's date text from one clock reading, leaving out the time at exactly midnight.
 */
#include "history/RowDate.h"

namespace zorvel {

std::string RowDateText(Platform& platform) {
    const auto now = platform.LocalNow();
    std::string text = platform.ShortDate(now);
    if (now.hour != 0 || now.minute != 0 || now.second != 0) text += " " + platform.LongTime(now);
    return text;
}

} // namespace zorvel
