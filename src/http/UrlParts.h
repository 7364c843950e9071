#pragma once

// libcurl's parsed addresses, as the layer's sources use them; private to the layer.

#include <curl/curl.h>
#include <memory>
#include <optional>
#include <string>

namespace zorvel {

using UrlHandle = std::unique_ptr<CURLU, void (*)(CURLU*)>;

inline UrlHandle NewUrl() {
    return UrlHandle(curl_url(), curl_url_cleanup);
}

// One part of a parsed address; nothing when libcurl gives none.
inline std::optional<std::string> UrlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    std::string value = text;
    curl_free(text);
    return value;
}

} // namespace zorvel
