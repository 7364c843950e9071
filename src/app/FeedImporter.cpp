/*
 * Imports feeds in two steps that share offered_: Read fetches the feeds an OPML file names and
 * keeps the importable ones there, then Import appends the ticked ones to the user's script and
 * hands their entries to added_. A later Read replaces the offer, so ticks must belong to the
 * latest list.
 */
#include "app/FeedImporter.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "config/UserScriptAppend.h"

namespace zorvel {

FeedImporter::FeedImporter(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http,
                           std::function<SearchScript()> pages, FeedSuggester suggest,
                           std::function<void(const SearchScript& entries)> added)
    : dialogs_(dialogs), folder_(std::move(folder)), http_(http), pages_(std::move(pages)),
      suggest_(std::move(suggest)), added_(std::move(added)) {}

void FeedImporter::Abort() {
    // Set before the disconnect, so that ImportFeeds sees the abort when its request ends. The
    // client is shared with other dialogs, hence the disconnect only during a fetch of this
    // importer.
    aborted_ = true;
    if (fetching_) http_.Disconnect();
}

FeedImportList FeedImporter::Read(const std::filesystem::path& file) {
    // Emptied first, so that an unreadable file leaves no earlier feeds to import.
    offered_.clear();
    FeedImportList list;
    const auto feeds = ReadOpmlFile(file);
    if (!feeds) {
        list.fileError = feeds.error().message;
        return list;
    }
    FeedImport import;
    {
        const FlagGuard fetching(fetching_);
        import = ImportFeeds(http_, *feeds, pages_(), kImportedHeadlines, suggest_, [this] { return aborted_;
    });
}
for (const auto& feed : import.imported) {
    FeedImportList::Feed shown{ShownFeed(feed.feed), {}};
    for (const auto& item : feed.entries.items)
        shown.headlines.push_back(item.headline);
    list.feeds.push_back(std::move(shown));
}
for (const auto& failed : import.failed)
    list.failed.push_back({ShownFeed(failed.feed), failed.reason});
// Moved only after the loop above has read it; offered_ keeps the order of list.feeds.
offered_ = std::move(import.imported);
return list;
} // namespace zorvel

bool FeedImporter::Import(const std::vector<bool>& ticked) {
    if (fetching_) return false;
    const ImportFragment chosen = FragmentOf(offered_, ticked);
    if (chosen.entries.empty()) {
        dialogs_.ShowError(FromUtf8("Cochez au moins un flux à importer."));
        return false;
    }
    if (const auto appended = AppendToUserScript(folder_, chosen.fragment, chosen.entries); !appended) {
        dialogs_.ShowError(appended.error().message);
        return false;
    }
    // Dropped only once written: a failed append keeps the offer for another try.
    offered_.clear();
    if (added_) added_(chosen.entries);
    dialogs_.ShowInformation(FromUtf8("Les flux sont ajoutés : leurs titres arrivent dans le bandeau."));
    return true;
}

} // namespace zorvel
