#include "display/ClickLink.h"

namespace zorvel {

std::string HeadlineLink(const SearchScript& script, const HeadlineBoard& board, int displayIndex) {
    if (displayIndex < 0) return {};
    auto linkIndex = static_cast<std::size_t>(displayIndex);
    while (linkIndex < script.size() && script[linkIndex].SearchType != LinkEntry)
        ++linkIndex;
    return linkIndex < script.size() ? board.At(linkIndex).Link : std::string();
}

} // namespace zorvel
