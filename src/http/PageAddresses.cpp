#include "http/PageAddresses.h"

#include "base/TextHelpers.h"

namespace zorvel {

std::string PageUrl(const std::string& searchUrl) {
    // An address written with its scheme is taken as written; the usual form has none.
    if (WebSchemeLength(searchUrl) > 0) return searchUrl;
    return "http://" + searchUrl;
}

std::string CompleteLink(const SearchScript& script, std::size_t linkIndex, std::string_view link) {
    const SearchEntry* page = PageEntryAtOrAbove(script, linkIndex);
    if (page == nullptr) return {};

    const std::string_view base = page->Value;
    // An address written with its scheme keeps it; one written without gets "http://".
    const std::size_t scheme = WebSchemeLength(base);
    const std::string_view prefix = scheme > 0 ? std::string_view{} : std::string_view("http://");
    if (!link.empty() && link.front() == '/') {
        const std::size_t hostEnd = base.find('/', scheme);
        return std::string(prefix) + std::string(base.substr(0, hostEnd)) + std::string(link);
    }
    if (WebSchemeLength(link) > 0) return std::string(link);
    return std::string(scheme > 0 ? "" : "Http://") + std::string(base) + std::string(link);
}

} // namespace zorvel
