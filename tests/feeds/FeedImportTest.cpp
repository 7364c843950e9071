#include "feeds/FeedImport.h"

#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

constexpr const char* kFeed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Le Lac</title>"
                              "<link>http://lac.fr/</link>\n"
                              "<item><title>Premier titre</title><link>http://lac.fr/1</link></item>\n"
                              "<item><title>Second titre</title><link>http://lac.fr/2</link></item>\n"
                              "</channel></rss>\n";

// The first item's entries, as a suggester that asks for one headline gives them.
FeedEntries FirstItem(const SuggestionRequest& feed, std::string_view text, std::size_t) {
    const Suggestion suggestion = SuggestMarkers({feed.address, "Premier titre", feed.caption}, text);
    FeedEntries entries;
    entries.found = suggestion.found;
    entries.reason = suggestion.reason;
    if (suggestion.found) {
        entries.items.push_back({suggestion.headline, suggestion.link});
        entries.entries = suggestion.entries;
    }
    return entries;
}

class FeedImportTest : public testing::Test {
protected:
    FeedImportTest() {
        http.answers["http://lac.fr/rss"] = {kFeed};
        http.answers["http://mont.fr/rss"] = {kFeed};
        http.answers["http://vide.fr/rss"] = {"<rss><channel></channel></rss>"};
        http.answers["http://absent.fr/rss"].fails = true;
    }

    FeedImport Import(const std::vector<OpmlFeed>& feeds, const FeedSuggester& suggest = FirstItem) {
        return ImportFeeds(http, feeds, known, kImportedHeadlines, suggest);
    }

    test::ScriptedHttp http;
    SearchScript known;
};

TEST_F(FeedImportTest, AFeedGivesTheEntriesTriedOnItWithItsCaption) {
    const auto import = Import({{FromUtf8("Le Lac, été"), "http://lac.fr/rss"}});
    ASSERT_EQ(import.imported.size(), 1u) << import.failed.at(0).reason;
    const FeedEntries& entries = import.imported[0].entries;
    EXPECT_EQ(entries.items, (std::vector<FeedEntries::Item>{{"Premier titre", "http://lac.fr/1"}}));
    ASSERT_EQ(entries.entries.size(), 3u);
    EXPECT_EQ(entries.entries[0].value, "lac.fr/rss");
    EXPECT_EQ(entries.entries[1].caption, FromUtf8("Le Lac, été"));
    const auto fragment = FragmentOf(import.imported);
    EXPECT_EQ(ReadSearchEntries(fragment.fragment, kUserScriptFileName).has_value(), true);
    EXPECT_EQ(*ReadSearchEntries(fragment.fragment, kUserScriptFileName), entries.entries);
}

// UTF-8 texts; `fetched` says whether the feed was asked for at all.
struct FailureCase {
    const char* name;
    const char* address;
    const char* reason;
    bool fetched;
};

const FailureCase kFailures[] = {
    {"NoAddress", "", "Ce flux n'a pas d'adresse (xmlUrl).", false},
    {"LocalFile", "file:///etc/passwd", "Seuls les flux en http ou https sont lus.", false},
    {"Script", "javascript:alert(1)", "Seuls les flux en http ou https sont lus.", false},
    {"NoScheme", "lac.fr/rss", "Seuls les flux en http ou https sont lus.", false},
    {"LineBreak", "http://lac.fr/rss\r\nSEARCHURL=ailleurs.fr",
     "L'adresse ne peut contenir ni saut de ligne ni autre caractère de contrôle.", false},
    {"NotFound", "http://absent.fr/rss", "La page n'a pas pu être lue : ", true},
    {"HeadlineNotThere", "http://vide.fr/rss", "Ce titre ne figure pas dans le texte de la page.", true},
};

class FeedImportFailures : public FeedImportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FeedImportFailures, AreListedWithTheirReasonAndGiveNoEntry) {
    const auto import = Import({{"Le flux", GetParam().address}});
    EXPECT_TRUE(import.imported.empty());
    ASSERT_EQ(import.failed.size(), 1u);
    EXPECT_EQ(import.failed[0].feed.caption, "Le flux");
    EXPECT_EQ(import.failed[0].reason.rfind(GetParam().reason, 0), 0u) << import.failed[0].reason;
    EXPECT_EQ(http.requests.size(), GetParam().fetched ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Feeds, FeedImportFailures, testing::ValuesIn(kFailures), test::RowName{});

// What the user is told of a feed never holds its password, nor a control character of its
// address, nor more of another scheme's address than the scheme.
TEST(ShownFeed, HidesThePasswordAndKeepsToOneLine) {
    const struct {
        OpmlFeed feed;
        const char* shown; // UTF-8
    } rows[] = {
        {{"Lac", "http://moi:secret@lac.fr/rss"}, "Lac (http://***@lac.fr/rss)"},
        {{"Lac", "http://lac.fr/rss\r\n\x1b[2J"}, "Lac (http://lac.fr)"},
        {{"Local", "ftp://moi:secret@lac.fr/"}, "Local (ftp:…)"},
        {{"", "https://lac.fr/"}, "https://lac.fr/"},
        {{"Sans adresse", ""}, "Sans adresse"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShownFeed(row.feed), row.shown) << row.feed.address;
}

TEST_F(FeedImportTest, AFeedAlreadyFollowedOrListedTwiceIsSaidAndFetchedOnce) {
    known.resize(1);
    known[0].searchType = PageEntry;
    known[0].value = "lac.fr/rss";
    const auto import = Import({{"Lac", "http://lac.fr/rss"},
                                {"Mont", "http://mont.fr/rss"},
                                {"Mont encore", "http://mont.fr/rss"}});
    ASSERT_EQ(import.imported.size(), 1u);
    EXPECT_EQ(import.imported[0].feed.caption, "Mont");
    ASSERT_EQ(import.failed.size(), 2u);
    EXPECT_EQ(import.failed[0].reason, "Ce flux est déjà dans le script de recherche.");
    EXPECT_EQ(import.failed[1].reason, "Ce flux figure deux fois dans le fichier.");
    EXPECT_EQ(http.requests, std::vector<std::string>{"http://mont.fr/rss"});
}

// Entries a suggester gives are offered only once they extract, here, what it claims of them.
TEST_F(FeedImportTest, EntriesThatDoNotExtractWhatTheyClaimAreNeverOffered) {
    const struct {
        const char* name;
        void (*spoil)(FeedEntries&);
    } spoilt[] = {
        {"OtherHeadline", [](FeedEntries& e) { e.items[0].headline = "Second titre"; }},
        {"OtherLink", [](FeedEntries& e) { e.items[0].link = "http://lac.fr/2"; }},
        {"SameItemTwice",
         [](FeedEntries& e) {
             e.items.push_back(e.items[0]);
             e.entries.push_back(e.entries[1]);
             e.entries.push_back(e.entries[2]);
         }},
        {"OtherPage", [](FeedEntries& e) { e.entries[0].value = "mont.fr/rss"; }},
        {"NoPageEntry", [](FeedEntries& e) { e.entries.erase(e.entries.begin()); }},
        {"LineBreakInCaption", [](FeedEntries& e) { e.entries[1].caption = "Le\r\nSEARCHURL=x"; }},
    };
    for (const auto& row : spoilt) {
        const auto import =
            Import({{"Lac", "http://lac.fr/rss"}}, [&row](const auto& feed, auto text, auto count) {
                FeedEntries entries = FirstItem(feed, text, count);
                row.spoil(entries);
                return entries;
            });
        EXPECT_TRUE(import.imported.empty()) << row.name;
        ASSERT_EQ(import.failed.size(), 1u) << row.name;
        EXPECT_EQ(import.failed[0].reason, "Les entrées suggérées n'extraient pas les titres de ce flux.")
            << row.name;
    }
}

TEST_F(FeedImportTest, TheFragmentHoldsTheTickedFeedsOnly) {
    const auto import = Import({{"Lac", "http://lac.fr/rss"}, {"Mont", "http://mont.fr/rss"}});
    ASSERT_EQ(import.imported.size(), 2u);
    const auto both = FragmentOf(import.imported);
    const auto mountOnly = FragmentOf(import.imported, {false, true});
    ASSERT_EQ(both.entries.size(), 6u);
    EXPECT_EQ(mountOnly.entries, SearchScript(both.entries.begin() + 3, both.entries.end()));
    EXPECT_EQ(*ReadSearchEntries(mountOnly.fragment, kUserScriptFileName), mountOnly.entries);
    EXPECT_TRUE(FragmentOf(import.imported, {false, false}).entries.empty());
}

} // namespace
} // namespace zorvel
