#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "http/HttpPort.h"

#include <optional>
#include <string>

namespace zorvel {

// The settings of a request for a page entry: its credentials, with basic authentication exactly
// when a user is named, for the entry's own server alone, and its proxy when UseProxy is 1. That proxy then
// stays in force in `proxyInForce` for the requests after it, which go through it when their entry names
// none.
RequestSettings EntrySettings(const SearchEntry& entry, std::optional<ProxySettings>& proxyInForce);

// A GET that is made once more when a proxy asked for authorization during it. Nothing is asked
// when Closing is already set: the answer is then empty.
HttpResult<HttpResponse> GetOnceMoreForProxy(HttpPort& http, const std::string& url,
                                             const RequestSettings& settings, const ShellState& shell);

} // namespace zorvel
