#include "feeds/FeedImport.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptReader.h"
#include "config/SearchScriptWriter.h"
#include "http/ShownAddress.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/PageSuggestion.h"

#include <algorithm>
#include <set>

namespace zorvel {
namespace {

// Only the web's own schemes are fetched: a list from elsewhere must not make the band read a
// local file or run a script.
bool WebFeed(std::string_view address) {
    return WebSchemeLength(address) > 0;
}

// True when the entries are a page entry for this address followed by title and link entries
// that give exactly the items claimed, each its own, and read back from their text as they are.
bool Verified(const FeedEntries& suggested, const std::string& searchUrl, std::string_view feedText) {
    const SearchScript& entries = suggested.entries;
    const auto& items = suggested.items;
    if (items.empty() || entries.size() != 1 + 2 * items.size()) return false;
    if (entries[0].searchType != PageEntry || entries[0].value != searchUrl) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SearchEntry& title = entries[1 + 2 * i];
        const SearchEntry& link = entries[2 + 2 * i];
        if (title.searchType != TitleEntry || link.searchType != LinkEntry) return false;
        if (items[i].headline.empty() || items[i].link.empty()) return false;
        if (TitleFrom(title, feedText, "") != items[i].headline || LinkFrom(link, feedText) != items[i].link)
            return false;
        const auto earlier = items.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(items.begin(), earlier, items[i]) != earlier) return false;
    }
    const auto readBack = ReadSearchEntries(SearchScriptText(entries), kUserScriptFileName);
    return readBack && *readBack == entries;
}

} // namespace

std::string ShownFeed(const OpmlFeed& feed) {
    // Another scheme's address is never read as a web one: only its scheme is told, since what
    // follows may hold a password that no reading of it would hide.
    const std::string address = WebFeed(feed.address) ? ShownAddress(feed.address, AddressPart::Whole)
                                : feed.address.empty()
                                    ? std::string()
                                    : feed.address.substr(0, feed.address.find(':')) + FromUtf8(":…");
    if (feed.caption.empty() || address.empty())
        return OneLine(feed.caption.empty() ? address : feed.caption);
    return OneLine(feed.caption + " (" + address + ")");
}

FeedImport ImportFeeds(HttpPort& http, const std::vector<OpmlFeed>& feeds, const SearchScript& known,
                       std::size_t count, const FeedSuggester& suggest,
                       const std::function<bool()>& abandoned) {
    std::set<std::string> followed;
    for (const auto& entry : known)
        if (entry.searchType == PageEntry) followed.insert(entry.value);
    std::set<std::string> listed;
    FeedImport import;
    const auto fail = [&import](const OpmlFeed& feed, std::string_view reasonUtf8) {
        import.failed.push_back({feed, FromUtf8(reasonUtf8)});
    };
    for (const auto& feed : feeds) {
        if (abandoned && abandoned()) break;
        const std::string searchUrl = SearchUrlOf(feed.address);
        if (feed.address.empty()) {
            fail(feed, "Ce flux n'a pas d'adresse (xmlUrl).");
        } else if (!WebFeed(feed.address)) {
            fail(feed, "Seuls les flux en http ou https sont lus.");
        } else if (followed.contains(searchUrl)) {
            fail(feed, "Ce flux est déjà dans le script de recherche.");
        } else if (!listed.insert(searchUrl).second) {
            fail(feed, "Ce flux figure deux fois dans le fichier.");
        } else if (FetchedPage page = FetchSuggestionPage(http, feed.address); !page.read) {
            import.failed.push_back({feed, std::move(page.reason)});
        } else if (FeedEntries entries = suggest({feed.address, "", feed.caption}, page.text, count);
                   !entries.found) {
            import.failed.push_back({feed, std::move(entries.reason)});
        } else if (!Verified(entries, searchUrl, page.text)) {
            fail(feed, "Les entrées suggérées n'extraient pas les titres de ce flux.");
        } else {
            import.imported.push_back({feed, std::move(entries)});
        }
    }
    return import;
}

ImportFragment FragmentOf(const std::vector<ImportedFeed>& imported) {
    return FragmentOf(imported, std::vector<bool>(imported.size(), true));
}

ImportFragment FragmentOf(const std::vector<ImportedFeed>& imported, const std::vector<bool>& ticked) {
    ImportFragment fragment;
    for (std::size_t i = 0; i < imported.size() && i < ticked.size(); ++i) {
        if (!ticked[i]) continue;
        const SearchScript& entries = imported[i].entries.entries;
        fragment.entries.insert(fragment.entries.end(), entries.begin(), entries.end());
    }
    fragment.fragment = SearchScriptText(fragment.entries);
    return fragment;
}

} // namespace zorvel
