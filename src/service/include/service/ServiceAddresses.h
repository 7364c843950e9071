#pragma once

#include <string>
#include <string_view>

namespace zorvel {

// The addresses of the service channel, all built from the service host (a host name or
// address, optionally with ":port"). Each is empty when no usable host is configured.

// True for a non-empty host made only of the characters a host name, an address or a port
// may hold. Anything else would change the meaning of the addresses built from it.
bool IsUsableServiceHost(std::string_view host);

std::string CheckInUrl(const std::string& host, int client, const std::string& lastServerMsg,
                       const std::string& lastConfigFile, const std::string& version);
std::string ScriptDownloadUrl(const std::string& host);
std::string HomePageUrl(const std::string& host);
// The page the information window links to.
std::string SiteLinkUrl(const std::string& host);

} // namespace zorvel
