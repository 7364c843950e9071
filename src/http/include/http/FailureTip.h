#pragma once

#include "http/HttpPort.h"

#include <string>
#include <vector>

namespace zorvel {

// A page entry that failed in the current cycle: its request, or the markers of one of its title
// entries, which found nothing on the page.
struct FailedPage {
    std::string url;
    HttpFailure failure = HttpFailure::Other;
    int status = 0; // the error status, for HttpFailure::Status
    bool markersMissing = false;
    bool operator==(const FailedPage&) const = default;
};

// Why a request failed, in a few French words: its kind, or for an error status
// the status and its name.
std::string FailureReason(HttpFailure failure, int status);

// What the user reads of a failed request: where a redirect points, shown without user name or
// password, or else the reason.
std::string ShownError(const HttpError& error);

// The tray icon's tip: the application's name, followed, when pages failed, by their count and
// the shortest few with the reason of each ("marqueurs introuvables" for a page whose markers
// found nothing), in French.
std::string TrayTip(const std::vector<FailedPage>& failed);

} // namespace zorvel
