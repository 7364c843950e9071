#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "feeds/FeedImport.h"
#include "feeds/FeedSuggestion.h"
#include "http/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace zorvel {
namespace {

// The real feeds of the shared corpus, read where CI lays it beside the tree, or from
// $ZORVEL_CORPUS.
std::filesystem::path CorpusFeeds() {
    if (const char* named = std::getenv("ZORVEL_CORPUS"); named != nullptr && *named != '\0')
        return std::filesystem::path(named) / "feeds";
    return std::filesystem::path(ZORVEL_CORPUS_DIR) / "feeds";
}

struct CorpusFeed {
    std::string file;
    std::string first; // the first two items' titles, UTF-8, spaces collapsed
    std::string second;
};

std::vector<CorpusFeed> ReadFeedList(const std::filesystem::path& folder) {
    std::ifstream list(folder / "feeds.tsv");
    std::vector<CorpusFeed> feeds;
    std::string line;
    std::getline(list, line);
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        CorpusFeed feed;
        std::getline(fields, feed.file, '\t');
        std::getline(fields, feed.first, '\t');
        std::getline(fields, feed.second, '\t');
        feeds.push_back(feed);
    }
    return feeds;
}

// A title as compared here: spaces collapsed, and typographic apostrophes plain, as the band
// shows "&#8217;".
std::string Collapsed(const std::string& utf8) {
    std::string text = utf8;
    for (std::size_t at; (at = text.find("\u2019")) != std::string::npos;)
        text.replace(at, 3, "'");
    std::string out;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0xA0) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A list as a reader exports it, every corpus feed in a folder, served with one feed that is not
// there; each feed's first headlines, found and verified on the feed as served, are its first
// items in order, and the missing one is told with its status.
TEST(FeedImportHttp, RealFeedsGiveTheirFirstItemsAndAMissingOneIsTold) {
    const auto folder = CorpusFeeds();
    if (!std::filesystem::exists(folder / "feeds.tsv")) GTEST_SKIP() << "no corpus at " << folder;
    const auto corpus = ReadFeedList(folder);
    ASSERT_FALSE(corpus.empty());

    std::map<std::string, std::string> bodies;
    for (const auto& feed : corpus)
        bodies["/" + feed.file] = *ReadFileBytes(folder / feed.file);
    test::TestServer<> server;
    server->Get(R"(/.*\.xml)", [&bodies](const httplib::Request& request, httplib::Response& response) {
        const auto found = bodies.find(request.path);
        if (found == bodies.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second, "application/xml");
    });
    server.Start();

    std::string opml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"1.0\"><head><title>Export"
                       "</title></head><body><outline text=\"Blogs\" title=\"Blogs\">\n";
    for (const auto& feed : corpus)
        opml += "<outline type=\"rss\" text=\"" + feed.file + "\" xmlUrl=\"" + server.Url("/" + feed.file) +
                "\"/>\n";
    opml += "<outline type=\"rss\" text=\"Parti\" xmlUrl=\"" + server.Url("/parti.xml") +
            "\"/>\n</outline></body></opml>\n";
    test::TempFolder files;
    files.Write("export.opml", opml);
    const auto feeds = ReadOpmlFile(files.Path() / "export.opml");
    ASSERT_TRUE(feeds) << feeds.error().message;
    ASSERT_EQ(feeds->size(), corpus.size() + 1);

    HttpClient http(kFetchUserAgent, [] {});
    const auto import = ImportFeeds(http, *feeds, {}, kImportedHeadlines, SuggestFeedEntries);
    std::map<std::string, const CorpusFeed*> byCaption;
    for (const auto& feed : corpus)
        byCaption[feed.file] = &feed;
    for (const auto& imported : import.imported) {
        const CorpusFeed& expected = *byCaption.at(imported.feed.caption);
        const auto& items = imported.entries.items;
        ASSERT_FALSE(items.empty()) << expected.file;
        EXPECT_LE(items.size(), kImportedHeadlines) << expected.file;
        // That feed's first item has no link of its own (its guid is no permalink): nothing a
        // click could open, so it is left out.
        if (expected.file == "Permalinks.xml") {
            EXPECT_EQ(Collapsed(items[0].headline), Collapsed(expected.second));
            continue;
        }
        EXPECT_EQ(Collapsed(items[0].headline), Collapsed(expected.first)) << expected.file;
        if (items.size() > 1) {
            EXPECT_EQ(Collapsed(items[1].headline), Collapsed(expected.second)) << expected.file;
        }
    }
    // A floor, not a figure: most real feeds must import.
    EXPECT_GE(import.imported.size(), corpus.size() - 4);
    const auto missing =
        std::find_if(import.failed.begin(), import.failed.end(),
                     [](const FailedFeed& failed) { return failed.feed.caption == "Parti"; });
    ASSERT_NE(missing, import.failed.end());
    EXPECT_EQ(missing->reason, "La page n'a pas pu être lue : statut 404 « page introuvable »");
}

} // namespace
} // namespace zorvel
