#pragma once

#include <optional>
#include <string>

namespace zorvel {

// The server an address names, as libcurl reads the address for a request: the scheme (guessed
// as libcurl guesses it when none is written) and the host in lower case, and the port, the
// scheme's when none is written.
struct Server {
    std::string scheme, host, port;
    bool operator==(const Server&) const = default;
};

// Nothing for an address that does not parse.
std::optional<Server> ServerOf(const std::string& url);

// Whether a request to `url` goes to the server `owner` names: the same scheme, host and port.
// The user name and password an address may carry do not count; an address that does not parse
// names no server, not even its own.
bool SameServer(const std::string& url, const std::string& owner);

// The site an address names, as "host:port", for counting the connections to it: the host in
// lower case and without a trailing dot, since its server answers to every such spelling, and
// the port, the scheme's when none is written. An address that does not parse is its own site.
std::string SiteKey(const std::string& url);

} // namespace zorvel
