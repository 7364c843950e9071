#include "http/SiteKey.h"

#include "UrlParts.h"

#include <cctype>
#include <curl/curl.h>
#include <memory>

namespace zorvel {
namespace {

// A part of a parsed address in lower case; nothing when libcurl gives none.
std::optional<std::string> LowerPart(CURLU* parts, CURLUPart part, unsigned int flags = 0) {
    auto text = UrlPart(parts, part, flags);
    if (!text) return std::nullopt;
    for (char& c : *text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::optional<Server> ServerOf(const std::string& url) {
    const UrlHandle parts = NewUrl();
    // The flags of libcurl's own reading of a request's address.
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(),
                               CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto scheme = LowerPart(parts.get(), CURLUPART_SCHEME);
    auto host = LowerPart(parts.get(), CURLUPART_HOST);
    auto port = LowerPart(parts.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) return std::nullopt;
    return Server{*std::move(scheme), *std::move(host), *std::move(port)};
}

bool SameServer(const std::string& url, const std::string& owner) {
    const auto server = ServerOf(url);
    return server && server == ServerOf(owner);
}

std::string SiteKey(const std::string& url) {
    auto server = ServerOf(url);
    if (!server) return url; // one that does not parse fails at once anyway
    auto& name = server->host;
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    return name + ":" + server->port;
}

} // namespace zorvel
