#include "http/ShownAddress.h"

#include "UrlParts.h"
#include "base/TextHelpers.h"
#include "base/UserInformation.h"
#include "http/PageAddresses.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <optional>

namespace zorvel {
namespace {

struct UrlParts {
    std::string host, port, path, query, fragment;
};

// One part of a parsed address; empty when the address has none.
std::string Part(CURLU* url, CURLUPart part) {
    return UrlPart(url, part).value_or("");
}

// The address as libcurl reads it, given the scheme it is requested with; without one, the band
// asks for it with "http://".
std::optional<UrlParts> Read(std::string_view scheme, std::string_view rest) {
    const std::string readable =
        (WebSchemeLength(scheme) > 0 ? "" : "http://") + std::string(scheme) + std::string(rest);
    const UrlHandle url = NewUrl();
    if (!url || readable.find('\0') != std::string::npos ||
        curl_url_set(url.get(), CURLUPART_URL, readable.c_str(), CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) !=
            CURLUE_OK)
        return std::nullopt;
    return UrlParts{Part(url.get(), CURLUPART_HOST), Part(url.get(), CURLUPART_PORT),
                    Part(url.get(), CURLUPART_PATH), Part(url.get(), CURLUPART_QUERY),
                    Part(url.get(), CURLUPART_FRAGMENT)};
}

} // namespace

std::string ShownAddress(std::string_view address, AddressPart part) {
    const AddressCut cut = CutUserInformation(address);
    const std::string left = cut.userInformation ? "***@" : "";
    if (part == AddressPart::Written) return std::string(cut.scheme) + left + std::string(cut.rest);
    // What follows the user information holds none: libcurl reads it as written.
    auto parts = Read(cut.scheme, cut.rest);
    if (parts) {
        // libcurl gives an empty path as "/", which the address did not write.
        if (parts->path == "/" &&
            cut.rest.substr(0, cut.rest.find_first_of("?#")).find('/') == std::string_view::npos)
            parts->path.clear();
    } else {
        // An address libcurl cannot read is shown up to what it could not read, and no further.
        const auto end = std::ranges::find_if(cut.rest, [](char c) {
            return static_cast<unsigned char>(c) < 32 || c == 127 || c == '/' || c == '?' || c == '#';
        });
        parts.emplace();
        parts->host = std::string(cut.rest.begin(), end);
    }
    std::string host = parts->host;
    if (!parts->port.empty()) host += ":" + parts->port;
    if (part == AddressPart::Host) return host;
    if (part == AddressPart::HostAndPath) return host + parts->path;
    std::string whole = std::string(cut.scheme) + left + host + parts->path;
    if (!parts->query.empty()) whole += "?" + parts->query;
    if (!parts->fragment.empty()) whole += "#" + parts->fragment;
    return whole;
}

std::string ShownLink(const SearchScript& script, std::size_t linkIndex, std::string_view link) {
    const SearchEntry* page = PageEntryAtOrAbove(script, linkIndex);
    if (page == nullptr) return {};
    return ShownAddress(ResolveLink(PageUrl(page->value), {}, link), AddressPart::Whole);
}

} // namespace zorvel
