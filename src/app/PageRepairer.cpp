/*
 * Finds new title markers for the pages whose titles failed and writes them into the user's
 * script. Suggest reads the pages, keeps the outcome in offered_ and returns rows to display;
 * Repair turns that same offer into marker changes, so it needs a Suggest before it. repaired_ is
 * told of the changes only after the file is written.
 */
#include "app/PageRepairer.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"

namespace zorvel {

PageRepairer::PageRepairer(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http,
                           const SearchScript& script, const HeadlineBoard& board,
                           std::function<void(const std::vector<MarkerChange>&)> repaired)
    : dialogs_(dialogs), folder_(std::move(folder)), http_(http), script_(script), board_(board),
      repaired_(std::move(repaired)) {}

void PageRepairer::Abort() {
    if (fetching_) http_.Disconnect();
}

std::vector<RepairRow> PageRepairer::Suggest() {
    {
        // The flag covers the reading only; Abort does nothing once the rows are being built.
        const FlagGuard fetching(fetching_);
        offered_ = SuggestRepairs(http_, script_, FailedTitles(script_, board_));
    }
    std::vector<RepairRow> rows;
    for (const auto& repair : offered_) {
        const Suggestion& suggestion = repair.suggestion;
        std::string markers;
        // Markers A and B give "A | B"; a single marker gets no separator.
        for (const auto& marker : suggestion.titleMarkers)
            markers += (markers.empty() ? "" : " | ") + marker.text;
        rows.push_back({.page = repair.page,
                        .caption = script_[repair.titleIndex].caption,
                        .found = suggestion.found,
                        .markers = std::move(markers),
                        .headline = suggestion.headline,
                        .link = suggestion.completedLink,
                        .reason = suggestion.reason});
    }
    return rows;
}

bool PageRepairer::Repair() {
    const auto changes = RepairChanges(script_, offered_);
    if (changes.empty()) {
        dialogs_.ShowError(FromUtf8("Aucune page à réparer : aucun marqueur n'a été trouvé."));
        return false;
    }
    // When the write fails, offered_ stays, so Repair can be tried again without reading the
    // pages.
    if (const auto written = RewriteMarkers(folder_, changes); !written) {
        dialogs_.ShowError(written.error().message);
        return false;
    }
    offered_.clear();
    if (repaired_) repaired_(changes);
    dialogs_.ShowInformation(FromUtf8("Les pages sont réparées : leurs titres arrivent dans le bandeau."));
    return true;
}

} // namespace zorvel
