#include "display/ClickLink.h"

namespace zorvel {
namespace {

// The line of the first link entry from the title entry at `displayIndex` on; null when none,
// and for a title whose markers found nothing: its link is no more to be trusted.
const BoardLine* LinkLine(const SearchScript& script, const HeadlineBoard& board, int displayIndex) {
    if (displayIndex < 0 || board.At(static_cast<std::size_t>(displayIndex)).failed) return nullptr;
    auto linkIndex = static_cast<std::size_t>(displayIndex);
    while (linkIndex < script.size() && script[linkIndex].searchType != LinkEntry)
        ++linkIndex;
    return linkIndex < script.size() ? &board.At(linkIndex) : nullptr;
}

} // namespace

std::string HeadlineLink(const SearchScript& script, const HeadlineBoard& board, int displayIndex) {
    const BoardLine* line = LinkLine(script, board, displayIndex);
    return line ? line->link : std::string();
}

bool HeadlineLinkRefused(const SearchScript& script, const HeadlineBoard& board, int displayIndex) {
    const BoardLine* line = LinkLine(script, board, displayIndex);
    return line && line->link.empty() && !line->text.empty();
}

} // namespace zorvel
