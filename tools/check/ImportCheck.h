#pragma once

#include "feeds/FeedImport.h"

#include <optional>
#include <string>

namespace zorvel::check {

// What `zorvel-check --import-opml` found: the list's feeds imported and failed, and, with
// --write, how writing them went.
struct ImportReport {
    FeedImport import;
    ImportFragment fragment;
    // Set once a write was asked for: empty when the entries are written, else the reason.
    std::optional<std::string> writeFailure;
};

// The fragment ready to paste, what each feed's entries extract and the feeds that failed with
// their reason, as text or as one JSON object (UTF-8).
std::string FormatImportText(const ImportReport& report);
std::string FormatImportJson(const ImportReport& report);

} // namespace zorvel::check
