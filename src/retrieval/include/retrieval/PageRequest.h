#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "retrieval/HttpPort.h"

#include <string>

namespace zorvel {

// Gives a client a page entry's settings: its credentials, with basic authentication exactly when
// a user is named, and its proxy when UseProxy is 1. Otherwise the proxy of an earlier entry
// stays in force.
void UseEntrySettings(HttpPort& http, const SearchEntry& entry);
// The same settings as one request's; no proxy when the entry names none.
RequestSettings EntrySettings(const SearchEntry& entry);

// A GET that is made once more when a proxy asked for authorization during it, as the client's
// proxy-authorization handler records in `proxyAuthRequested`. Nothing is asked when Closing is already set:
// the response is then empty. Throws HttpError.
HttpResponse GetOnceMoreForProxy(HttpPort& http, const std::string& url, bool& proxyAuthRequested,
                                 const ShellState& shell);

} // namespace zorvel
