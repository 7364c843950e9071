#pragma once

#include <string>
#include <string_view>

namespace zorvel {

// An address cut after its scheme ("http://" or "https://" as written, or none, and a third
// slash if written) and after the user information it holds, if any.
struct AddressCut {
    std::string_view scheme, rest;
    bool userInformation = false;
};

// Where libcurl reads the user name and password: up to the last '@' before the first '/', '?'
// or '#' after the scheme, so that an '@' in a path, a query or a fragment is no user
// information. An address that UserInformationUnreadable refuses runs to its last '@' instead,
// which leaves out whatever its user meant as a password.
AddressCut CutUserInformation(std::string_view address);

// Whether the address reads as "user:password@host" only across a raw '/', '?' or '#': a ':'
// and then an '@' after the host's end, the ':' before any query or fragment, and no '@' before
// the host's end. libcurl would take a piece of the password for the host, or for its path, and
// show it in what it says; such an address is refused where it is written.
bool UserInformationUnreadable(std::string_view address);

// What the user is told of such an address: which address is refused, shown
// without its user name and password, and how to write it.
std::string UnreadableUserInformationMessage(std::string_view address);

} // namespace zorvel
