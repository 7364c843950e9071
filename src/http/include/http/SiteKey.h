#pragma once

#include <string>

namespace zorvel {

// The site an address names, as "host:port", for counting the connections to it: the host in
// lower case and without a trailing dot, since its server answers to every such spelling, and
// the port, the scheme's when none is written. An address that does not parse is its own site.
std::string SiteKey(const std::string& url);

} // namespace zorvel
