#include "http/PageAddresses.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace zorvel {
namespace {

// What the fetch cycle writes when a page gives no text.
const std::string kNotAvailable = "Information non disponible.";

SearchEntry Entry(int type, std::string value = {}) {
    SearchEntry entry;
    entry.SearchType = type;
    entry.Value = std::move(value);
    return entry;
}
SearchEntry Page(std::string address) {
    return Entry(PageEntry, std::move(address));
}
SearchEntry Title() {
    return Entry(TitleEntry);
}
SearchEntry Link() {
    return Entry(LinkEntry);
}

struct CompletionCase {
    const char* name;
    std::string pageAddress; // empty: no page entry above the link entry
    std::string link;
    std::string completed;
};

TEST(CompleteLink, Cases) {
    const CompletionCase cases[] = {
        {"RootLinkTakesHost", "www.example.test/fr/index.html", "/news/1.html",
         "http://www.example.test/news/1.html"},
        {"RootLinkOnHostOnly", "host.test", "/x", "http://host.test/x"},
        {"RelativeLinkTakesWholeAddress", "www.example.test/news/", "article.html",
         "Http://www.example.test/news/article.html"},
        {"HttpLinkInAnyCaseIsAbsolute", "host.test/", "hTTp://other.test/x", "hTTp://other.test/x"},
        {"HttpsLinkIsAbsolute", "host.test/", "https://other.test/x", "https://other.test/x"},
        {"HttpsLinkInCapitalsIsAbsolute", "host.test/", "HTTPS://other.test/x", "HTTPS://other.test/x"},
        {"AddressWithHttpsKeepsItForRootLink", "https://secure.test/fr/a.html", "/b",
         "https://secure.test/b"},
        {"AddressWithSchemeOnlyHost", "https://secure.test", "/b", "https://secure.test/b"},
        {"AddressWithSchemeForRelativeLink", "HTTP://plain.test/dir/", "c.html",
         "HTTP://plain.test/dir/c.html"},
        {"ShortOrBrokenSchemeIsRelative", "host.test/", "http:/x", "Http://host.test/http:/x"},
        {"FallbackTextIsCompletedToo", "host.test/a/", kNotAvailable, "Http://host.test/a/" + kNotAvailable},
        {"LoneSlash", "host.test/a/", "/", "http://host.test/"},
        {"EmptyLink", "host.test/a/", "", "Http://host.test/a/"},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchScript script = {Page(c.pageAddress), Title(), Link()};
        EXPECT_EQ(CompleteLink(script, 2, c.link), c.completed);
    }
}

TEST(CompleteLink, UsesNearestPageEntryAboveOnly) {
    const SearchScript script = {Title(), Link(),          Page("a.test/"), Title(),
                                 Link(),  Page("b.test/"), Title(),         Link()};
    EXPECT_EQ(CompleteLink(script, 1, "x"), "");
    EXPECT_EQ(CompleteLink(script, 4, "x"), "Http://a.test/x");
    EXPECT_EQ(CompleteLink(script, 7, "x"), "Http://b.test/x");
    EXPECT_EQ(CompleteLink({}, 0, "x"), "");
}

} // namespace
} // namespace zorvel
