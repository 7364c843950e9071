#include "http/SiteKey.h"

#include "support/RowName.h"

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

struct ServerCase {
    const char* name;
    const char* url;   // where a request goes
    const char* owner; // the address the credentials are for
    bool same;
};

void PrintTo(const ServerCase& row, std::ostream* out) {
    *out << row.name;
}

class OneServer : public testing::TestWithParam<ServerCase> {};

// A page's password may go to its own server however the address is spelt, and to no other.
TEST_P(OneServer, OnlyTheSameSchemeHostAndPortAreTheOwnersServer) {
    EXPECT_EQ(SameServer(GetParam().url, GetParam().owner), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    SiteKey, OneServer,
    testing::Values(
        ServerCase{"AsWritten", "http://exemple.fr/a/1.html", "http://exemple.fr/news", true},
        ServerCase{"HostCaseAndDefaultPort", "http://exemple.fr:80/x", "http://Exemple.fr/", true},
        ServerCase{"SchemeCase", "HTTP://exemple.fr/x", "Http://exemple.fr/", true},
        ServerCase{"HttpsDefaultPort", "https://exemple.fr:443/x", "https://EXEMPLE.fr/", true},
        ServerCase{"NoSchemeWritten", "exemple.fr/x", "http://exemple.fr:80", true},
        ServerCase{"UserInLink", "http://anne:pw@exemple.fr/x", "http://exemple.fr/", true},
        ServerCase{"HttpsForHttp", "https://exemple.fr/x", "http://exemple.fr/", false},
        ServerCase{"HttpOnHttpsPort", "http://exemple.fr:443/x", "https://exemple.fr/", false},
        ServerCase{"AnotherPort", "http://exemple.fr:8080/x", "http://exemple.fr/", false},
        ServerCase{"AnotherHost", "http://autre.fr/x", "http://exemple.fr/", false},
        ServerCase{"Subdomain", "http://www.exemple.fr/x", "http://exemple.fr/", false},
        ServerCase{"ParentDomain", "http://exemple.fr/x", "http://www.exemple.fr/", false},
        ServerCase{"HostNamedAsUser", "http://exemple.fr@autre.fr/x", "http://exemple.fr/", false},
        ServerCase{"HostNamedInPath", "http://autre.fr/exemple.fr/", "http://exemple.fr/", false},
        ServerCase{"TrailingDot", "http://exemple.fr./x", "http://exemple.fr/", false},
        ServerCase{"NoOwner", "http://exemple.fr/x", "", false},
        ServerCase{"NeitherParses", "http://", "http://", false}),
    test::RowName{});

} // namespace
} // namespace zorvel
