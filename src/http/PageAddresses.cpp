#include "http/PageAddresses.h"

#include "UrlParts.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "base/UserInformation.h"

namespace zorvel {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The scheme a reference begins with, as RFC 3986 reads one; empty when it has none.
std::string_view SchemeOf(std::string_view reference) {
    if (reference.empty() || !IsAsciiLetter(reference.front())) return {};
    for (std::size_t i = 1; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c == ':') return reference.substr(0, i);
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

bool IsWebScheme(std::string_view scheme) {
    const std::string lower = AsciiLower(scheme);
    return lower == "http" || lower == "https";
}

// What a browser's address parser keeps of a link: no tab or line break anywhere, no space or
// control byte at either end. A space left inside is %20, as a browser sends it (libcurl would
// write "+" in a query).
std::string Cleaned(std::string_view link) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    while (!link.empty() && !kept(link.front()))
        link.remove_prefix(1);
    while (!link.empty() && !kept(link.back()))
        link.remove_suffix(1);
    std::string cleaned;
    for (const char c : link) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        cleaned += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return cleaned;
}

// Reads `reference` against the address `url` holds; false when it leads to no web address.
bool Follow(CURLU* url, std::string_view written) {
    const std::string reference = Cleaned(written);
    const std::string_view scheme = SchemeOf(reference);
    if ((!scheme.empty() && !IsWebScheme(scheme)) || reference.find('\0') != std::string::npos) return false;
    // libcurl reads these two as the page's folder; RFC 3986 keeps the page and its query.
    if (reference.empty() || reference.front() == '#') {
        if (curl_url_set(url, CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) return false;
        const auto page = UrlPart(url, CURLUPART_URL);
        if (!page) return false;
        return curl_url_set(url, CURLUPART_URL, (*page + reference).c_str(), 0) == CURLUE_OK;
    }
    // Bytes past ASCII go to libcurl as UTF-8, which it writes as %XX, as a browser does.
    return curl_url_set(url, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK;
}

// libcurl refuses an '@' inside the user information of a page's address, which the band reads up
// to the last '@' before the host: written %40, it reads the same.
std::string WithReadableUserInformation(std::string_view address) {
    const AddressCut cut = CutUserInformation(address);
    if (!cut.userInformation) return std::string(address);
    const std::size_t start = cut.scheme.size();
    std::string readable(cut.scheme);
    for (const char c : address.substr(start, address.size() - cut.rest.size() - 1 - start))
        readable += c == '@' ? std::string("%40") : std::string(1, c);
    return readable + "@" + std::string(cut.rest);
}

} // namespace

std::string PageUrl(const std::string& searchUrl) {
    // An address written with its scheme is taken as written; the usual form has none.
    if (WebSchemeLength(searchUrl) > 0) return searchUrl;
    return "http://" + searchUrl;
}

std::string ResolveLink(std::string_view pageUrl, std::string_view baseHref, std::string_view link) {
    const UrlHandle page = NewUrl();
    // The page's own address must stand alone: a relative one has nothing to be read against.
    if (!page || SchemeOf(Cleaned(pageUrl)).empty() ||
        !Follow(page.get(), WithReadableUserInformation(pageUrl)))
        return {};
    // A base that leads to no web address is passed over, and the page's address serves.
    UrlHandle base(curl_url_dup(page.get()), curl_url_cleanup);
    if (!base || baseHref.empty() || !Follow(base.get(), baseHref)) base.reset(curl_url_dup(page.get()));
    if (!base || !Follow(base.get(), link)) return {};
    const auto scheme = UrlPart(base.get(), CURLUPART_SCHEME);
    const auto resolved = UrlPart(base.get(), CURLUPART_URL);
    if (!scheme || !IsWebScheme(*scheme) || !resolved) return {};
    return *resolved;
}

} // namespace zorvel
