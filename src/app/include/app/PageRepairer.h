#pragma once

#include "config/MarkerRewrite.h"
#include "config/SearchEntry.h"
#include "http/HttpPort.h"
#include "platform/Dialogs.h"
#include "retrieval/HeadlineBoard.h"
#include "suggestion/PageRepair.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace zorvel {

// "Réparer les pages…": lists the title entries whose markers found nothing at the last cycle,
// with the markers suggested for each on its page as it reads now, writes those found into the
// files the entries came from and hands the changes to the band, which takes them at once.
class PageRepairer : private RepairActions {
public:
    // `http` is a client no cycle waits on. `repaired` gets the changes once they are written.
    PageRepairer(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http, const SearchScript& script,
                 const HeadlineBoard& board, std::function<void(const std::vector<MarkerChange>&)> repaired);
    PageRepairer(const PageRepairer&) = delete;
    PageRepairer& operator=(const PageRepairer&) = delete;

    void OpenDialog() { dialogs_.ShowRepairDialog(*this); }
    // Breaks off the reading of the pages, at the shutdown.
    void Abort();

private:
    std::vector<RepairRow> Suggest() override;
    bool Repair() override;

    Dialogs& dialogs_;
    std::filesystem::path folder_;
    HttpPort& http_;
    const SearchScript& script_;
    const HeadlineBoard& board_;
    std::function<void(const std::vector<MarkerChange>&)> repaired_;
    bool fetching_ = false;
    // The repairs on offer, which "Réparer" writes.
    std::vector<EntryRepair> offered_;
};

} // namespace zorvel
