#include "retrieval/ShownAddress.h"

#include "base/TextHelpers.h"
#include "retrieval/TextExtraction.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace zorvel {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed address; empty when the address has none.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

} // namespace

std::string ShownAddress(std::string_view address, AddressPart part) {
    const std::size_t schemeLength = WebSchemeLength(address);
    std::string_view rest = address.substr(schemeLength);
    const auto at = rest.rfind('@');
    const bool hidden = at != std::string_view::npos;
    if (hidden) rest.remove_prefix(at + 1);
    // What follows the last '@' holds no user information: libcurl reads the rest as written.
    const std::string scheme(address.substr(0, schemeLength));
    const std::string readable = (schemeLength ? scheme : "http://") + std::string(rest);
    std::string host, port, path, query, fragment;
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (url && readable.find('\0') == std::string::npos &&
        curl_url_set(url.get(), CURLUPART_URL, readable.c_str(), CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) ==
            CURLUE_OK) {
        host = Part(url.get(), CURLUPART_HOST);
        port = Part(url.get(), CURLUPART_PORT);
        path = Part(url.get(), CURLUPART_PATH);
        query = Part(url.get(), CURLUPART_QUERY);
        fragment = Part(url.get(), CURLUPART_FRAGMENT);
        // libcurl gives an empty path as "/", which the address did not write.
        if (path == "/" && rest.substr(0, rest.find_first_of("?#")).find('/') == std::string_view::npos)
            path.clear();
    } else {
        // An address libcurl cannot read is shown up to what it could not read, and no further.
        const auto end = std::ranges::find_if(rest, [](char c) {
            return static_cast<unsigned char>(c) < 32 || c == 127 || c == '/' || c == '?' || c == '#';
        });
        host = std::string(rest.begin(), end);
    }
    if (!port.empty()) host += ":" + port;
    switch (part) {
    case AddressPart::Host:
        return host;
    case AddressPart::HostAndPath:
        return host + path;
    case AddressPart::Whole:
        break;
    }
    std::string whole = scheme + (hidden ? "***@" : "") + host + path;
    if (!query.empty()) whole += "?" + query;
    if (!fragment.empty()) whole += "#" + fragment;
    return whole;
}

std::string ShownLink(const SearchScript& script, std::size_t linkIndex, std::string_view link) {
    const SearchEntry* page = PageEntryAtOrAbove(script, linkIndex);
    if (page == nullptr) return {};
    SearchScript shownPage(1);
    shownPage[0].SearchType = PageEntry;
    shownPage[0].Value = ShownAddress(page->Value, AddressPart::Whole);
    return ShownAddress(CompleteLink(shownPage, 0, link), AddressPart::Whole);
}

} // namespace zorvel
