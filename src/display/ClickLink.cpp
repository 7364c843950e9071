#include "display/ClickLink.h"

#include "base/TextHelpers.h"

namespace zorvel {

std::string HeadlineLink(const SearchScript& script, const HeadlineBoard& board, int displayIndex) {
    // A title whose markers found nothing shows nothing, and its link is no more to be trusted.
    if (displayIndex < 0 || board.At(static_cast<std::size_t>(displayIndex)).Failed) return {};
    auto linkIndex = static_cast<std::size_t>(displayIndex);
    while (linkIndex < script.size() && script[linkIndex].SearchType != LinkEntry)
        ++linkIndex;
    if (linkIndex >= script.size()) return {};
    const SearchEntry* page = PageEntryAtOrAbove(script, linkIndex);
    const auto& link = board.At(linkIndex).Text;
    return page == nullptr || link.empty() ? std::string() : CompleteClickLink(page->Value, link);
}

std::string CompleteClickLink(std::string_view page, std::string_view link) {
    if (WebSchemeLength(link) > 0) return std::string(link);
    // A page address written with its scheme keeps it, so an https page never sends its
    // readers to the same host over plain http.
    const std::size_t scheme = WebSchemeLength(page);
    const std::string prefix = scheme > 0 ? std::string(page.substr(0, scheme)) : "http://";
    const std::string_view address = page.substr(scheme);
    if (!link.empty() && link.front() == '/')
        return prefix + std::string(address.substr(0, address.find('/'))) + std::string(link);
    const std::size_t folderEnd = address.rfind('/');
    if (folderEnd != std::string_view::npos)
        return prefix + std::string(address.substr(0, folderEnd + 1)) + std::string(link);
    return (scheme > 0 ? prefix : "Http://") + std::string(address) + "/" + std::string(link);
}

} // namespace zorvel
