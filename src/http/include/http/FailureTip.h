#pragma once

#include "http/HttpPort.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// A page entry whose request failed in the current cycle.
struct FailedPage {
    std::string url;
    HttpFailure failure = HttpFailure::Other;
    int status = 0; // the error status, for HttpFailure::Status
    bool operator==(const FailedPage&) const = default;
};

// What the user may be told of a request for this address that failed: libcurl's own words,
// unless libcurl read the address otherwise than it is shown; then only the reason the tip gives.
std::string ShownError(std::string_view url, const HttpError& error);

// The tray icon's tip: the application's name, followed, when pages failed, by their count and
// the shortest few with the reason of each, in French (Windows-1252).
std::string TrayTip(const std::vector<FailedPage>& failed);

} // namespace zorvel
