#pragma once

#include "config/SearchEntry.h"

#include <string>
#include <string_view>

namespace zorvel {

// How much of an address is shown.
enum class AddressPart {
    Host,        // the host and its port: a caption
    HostAndPath, // host, port and path: the tray tip, where a query may hold a token
    Whole,       // the scheme if written, host, port, path, query and fragment: reports and links
    Written,     // the whole text as written, even where libcurl cannot read it: the link a click opens
};

// An address as the user may see it, never with the user name or password it carries, which end
// where libcurl ends them (CutUserInformation): an '@' in a path, a query or a fragment is shown
// with them. An address without a scheme is read as http://. Whole and Written mark what was left
// out with "***@".
std::string ShownAddress(std::string_view address, AddressPart part = AddressPart::HostAndPath);

// A link entry's link resolved against the page's address (ResolveLink), as shown: without the user
// information it may take from the page's address. Empty when it leads to no web address.
std::string ShownLink(const SearchScript& script, std::size_t linkIndex, std::string_view link);

} // namespace zorvel
