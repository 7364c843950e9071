#pragma once

#include "config/SearchEntry.h"
#include "feeds/FeedImport.h"
#include "http/HttpPort.h"
#include "platform/Dialogs.h"

#include <filesystem>
#include <functional>

namespace zorvel {

// "Importer des flux (OPML)…": reads a list of feeds another reader exported, suggests entries
// for each feed's first headlines, tried on the feed itself, and once the user has ticked those
// to keep, adds them to monzorvel.ini in one write and hands them to the band, as "Ajouter une
// page…" does.
class FeedImporter : private FeedImportActions {
public:
    // `http` is the client of "Ajouter une page…"; `pages` gives the entries the band has or is
    // about to take, none of whose pages is added again; `added` gets the entries once they are
    // written.
    FeedImporter(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http,
                 std::function<SearchScript()> pages, FeedSuggester suggest,
                 std::function<void(const SearchScript& entries)> added);
    FeedImporter(const FeedImporter&) = delete;
    FeedImporter& operator=(const FeedImporter&) = delete;

    void OpenDialog() { dialogs_.ShowFeedImportDialog(*this); }
    // Breaks off the feed waiting for its answer, and fetches no other, at the shutdown.
    void Abort();

private:
    FeedImportList Read(const std::filesystem::path& file) override;
    bool Import(const std::vector<bool>& ticked) override;

    Dialogs& dialogs_;
    std::filesystem::path folder_;
    HttpPort& http_;
    std::function<SearchScript()> pages_;
    FeedSuggester suggest_;
    std::function<void(const SearchScript& entries)> added_;
    bool fetching_ = false;
    bool aborted_ = false;
    // The feeds of the last list read, whose entries the ticks choose among.
    std::vector<ImportedFeed> offered_;
};

} // namespace zorvel
