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
};

// An address as the user may see it, never with the user name or password it carries. An address
// without a scheme is read as http://. A password typed as is may hold '/', '?', '#' or '@', so
// the user information runs to the last '@' of the address, wherever it stands; an address whose
// path or query holds an '@' is shown from there on only. Whole marks what was left out with
// "***@". Windows-1252 in, Windows-1252 out.
std::string ShownAddress(std::string_view address, AddressPart part = AddressPart::HostAndPath);

// A link entry's link made absolute, as shown: completed against the page's address as shown, so
// that no piece of the page's user information gets into it.
std::string ShownLink(const SearchScript& script, std::size_t linkIndex, std::string_view link);

} // namespace zorvel
