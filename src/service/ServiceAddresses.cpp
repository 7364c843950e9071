#include "service/ServiceAddresses.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <algorithm>

namespace zorvel {
namespace {

// Explicit ranges keep the test independent of the locale: an accented Windows-1252 letter fails
// it, so it is refused in a host and encoded in a query.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Under(const std::string& host, const char* path) {
    return IsUsableServiceHost(host) ? "http://" + host + path : std::string();
}

// The host compares what it is sent with the Windows-1252 names it gave, as the channel has
// always spoken; a name that code page cannot write goes in UTF-8.
std::string Encoded(const std::string& value) {
    return PercentEncode(Utf8ToWindows1252(value).value_or(value));
}

} // namespace

bool IsUsableServiceHost(std::string_view host) {
    // Brackets and colons let an IPv6 address or a port through; "/", "@", "?" and "#" never pass.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == ':' || c == '[' || c == ']';
    });
}

std::string CheckInUrl(const std::string& host, int client, const std::string& lastServerMsg,
                       const std::string& lastConfigFile, const std::string& version) {
    auto url = Under(host, "/updatezorvel.jsp?c=");
    if (url.empty()) return url;
    return url + std::to_string(client) + "&lastmsg=" + Encoded(lastServerMsg) +
           "&conf=" + Encoded(lastConfigFile) + "&v=" + Encoded(version);
}

std::string ScriptDownloadUrl(const std::string& host) {
    return Under(host, "/zorvel.ini");
}

std::string HomePageUrl(const std::string& host) {
    return Under(host, "");
}

std::string SiteLinkUrl(const std::string& host) {
    return Under(host, "/generic/51/");
}

} // namespace zorvel
