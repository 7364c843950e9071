#include "http/SiteKey.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

// Spellings that reach one server count as one site for its two connections; another port or
// another host is another site.
TEST(SiteKey, EverySpellingOfAServerIsOneSite) {
    const struct {
        const char* name;
        const char* url;
        const char* site;
    } cases[] = {
        {"AsWritten", "http://site.fr/a", "site.fr:80"},
        {"LetterCase", "HTTP://Site.FR/a", "site.fr:80"},
        {"TrailingDot", "http://site.fr./b", "site.fr:80"},
        {"PortWritten", "http://SITE.fr.:80/", "site.fr:80"},
        {"AnotherPort", "http://site.fr:8080/", "site.fr:8080"},
        {"Https", "https://site.fr/", "site.fr:443"},
        {"Address", "http://127.0.0.1:5000/x", "127.0.0.1:5000"},
        {"Unparsed", "http://", "http://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteKey(c.url), c.site) << c.name;
}

} // namespace
} // namespace zorvel
