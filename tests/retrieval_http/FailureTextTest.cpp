#include "base/Cp1252.h"
#include "http/FailureTip.h"
#include "http/HttpClient.h"
#include "retrieval_http/HostileServers.h"
#include "retrieval_http/Sockets.h"
#include "suggestion/PageSuggestion.h"
#include "support/RowName.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zorvel {
namespace {

using namespace std::chrono_literals;

// Real servers on 127.0.0.1: the hostile ones, and a site that answers with the status of its
// path, or with a redirect to wherever its `to` parameter says.
class Servers {
public:
    Servers() {
        site->Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("an error page", "text/html");
        });
        site->Get("/.*", [](const httplib::Request& request, httplib::Response& response) {
            response.status =
                request.has_param("status") ? std::stoi(request.get_param_value("status")) : 301;
            if (request.has_param("to")) response.set_header("Location", request.get_param_value("to"));
            response.set_content("moved", "text/html");
        });
        site.Start();
    }
    std::string Site(const std::string& path) const { return site.Url(path); }
    std::string Hostile(const std::string& path) const { return hostile.server.Url(path); }
    std::string SiteHost() const { return "127.0.0.1:" + std::to_string(site.Port()); }

    test::HostileServers hostile;
    test::TestServer<> site;
    test::LocalPort refusing;
};

class ServersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { servers = new Servers; }
    static void TearDownTestSuite() {
        delete servers;
        servers = nullptr;
    }
    static Servers* servers;
};

Servers* ServersTest::servers = nullptr;

// What "Ajouter une page…" and the checking tool say of a page that cannot be read: French words
// of the failure's kind, whatever libcurl said.
struct FailureText {
    const char* name;
    std::function<std::string(const Servers&)> url;
    const char* reason; // UTF-8, after "La page n'a pas pu être lue : "
};

class FailureTexts : public ServersTest, public testing::WithParamInterface<FailureText> {};

TEST_P(FailureTexts, SayTheKindInFrench) {
    const auto& row = GetParam();
    // The limits of the hostile tests: a stalled server fails in well under a second.
    HttpClient client(kFetchUserAgent, {}, {.connect = 2000ms, .total = 700ms, .maxBody = 64 * 1024});
    const auto suggestion = SuggestFromPage(client, {row.url(*servers), "Un titre", ""});
    EXPECT_FALSE(suggestion.found);
    EXPECT_EQ(suggestion.reason, std::string("La page n'a pas pu être lue : ") + row.reason);
    EXPECT_EQ(suggestion.movedTo, "");
}

INSTANTIATE_TEST_SUITE_P(
    RealServers, FailureTexts,
    testing::Values(
        FailureText{
            "Refused",
            [](const Servers& s) { return "http://127.0.0.1:" + std::to_string(s.refusing.Port()) + "/"; },
            "connexion refusée"},
        FailureText{"NotFound", [](const Servers& s) { return s.Site("/status/404"); },
                    "statut 404 « page introuvable »"},
        FailureText{"Forbidden", [](const Servers& s) { return s.Site("/status/403"); },
                    "statut 403 « accès refusé »"},
        FailureText{"Unavailable", [](const Servers& s) { return s.Site("/status/503"); },
                    "statut 503 « service indisponible »"},
        FailureText{"TimedOut", [](const Servers& s) { return s.Hostile("/silent"); }, "délai dépassé"},
        FailureText{"TooLarge", [](const Servers& s) { return s.Hostile("/huge"); }, "page trop grande"},
        FailureText{"CutShort", [](const Servers& s) { return s.Hostile("/short-body"); }, "page incomplète"},
        FailureText{"RedirectWithoutLocation", [](const Servers& s) { return s.Site("/partie"); },
                    "statut 301 « page déplacée »"},
        FailureText{"RedirectToAnotherScheme",
                    [](const Servers& s) { return s.Site("/a?to=ftp://ailleurs.fr/"); },
                    "statut 301 « page déplacée »"}),
    test::RowName{});

// A proxy that nobody answers at is the proxy's failure, not the site's.
TEST_F(ServersTest, AProxyThatRefusesTheConnectionIsToldApartFromTheSite) {
    HttpClient client(kFetchUserAgent, {});
    const RequestSettings throughProxy{"", "", false,
                                       ProxySettings{"127.0.0.1", servers->refusing.Port(), "", ""}, false};
    const auto answer = client.Get(servers->Site("/status/200"), throughProxy);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().Kind(), HttpFailure::ProxyUnreachable);
    EXPECT_EQ(ShownError(answer.error()), "proxy injoignable");
}

// A redirect is not followed, but its Location is read against the address asked for and
// offered; the user name and password shown never.
struct Redirect {
    const char* name;
    const char* asked;  // on the site, after "http://"; HOST stands for its host and port
    const char* target; // what the client makes of the Location
    const char* shown;  // the sentence the user reads
};

std::string WithHost(std::string text, const std::string& host) {
    for (auto at = text.find("HOST"); at != std::string::npos; at = text.find("HOST"))
        text.replace(at, 4, host);
    return text;
}

class Redirects : public ServersTest, public testing::WithParamInterface<Redirect> {};

TEST_P(Redirects, NameTheirTarget) {
    const auto& row = GetParam();
    const std::string host = servers->SiteHost();
    HttpClient client(kFetchUserAgent, {});
    const auto answer = client.Get(WithHost(std::string("http://") + row.asked, host), {});
    ASSERT_FALSE(answer) << "a redirect was followed";
    EXPECT_EQ(answer.error().Kind(), HttpFailure::Status);
    EXPECT_EQ(answer.error().MovedTo(), WithHost(row.target, host));
    EXPECT_EQ(ShownError(answer.error()), WithHost(row.shown, host));
}

INSTANTIATE_TEST_SUITE_P(
    RealServers, Redirects,
    testing::Values(
        Redirect{"Absolute", "HOST/a?to=https://ailleurs.fr/une%3Fx%3D1", "https://ailleurs.fr/une?x=1",
                 "La page a déménagé : https://ailleurs.fr/une?x=1"},
        Redirect{"FromTheRoot", "HOST/a/b?to=/nouvelle/&status=308", "http://HOST/nouvelle/",
                 "La page a déménagé : http://HOST/nouvelle/"},
        Redirect{"NextToThePage", "HOST/dossier/page?to=autre.html&status=302",
                 "http://HOST/dossier/autre.html", "La page a déménagé : http://HOST/dossier/autre.html"},
        Redirect{"ThePagesOwnCredentialsStay", "moi:secret@HOST/a?to=/b", "http://moi:secret@HOST/b",
                 "La page a déménagé : http://***@HOST/b"},
        Redirect{"TheServersCredentialsGo", "HOST/a?to=http://pirate:motdepasse@ailleurs.fr/",
                 "http://ailleurs.fr/", "La page a déménagé : http://ailleurs.fr/"},
        Redirect{"NotAWebAddress", "HOST/a?to=javascript:alert(1)", "", "statut 301 « page déplacée »"}),
    test::RowName{});

TEST_F(ServersTest, ALocationTooLongToTypeIsNotOffered) {
    HttpClient client(kFetchUserAgent, {});
    const auto answer = client.Get(servers->Site("/a?to=/" + std::string(5000, 'x')), {});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().MovedTo(), "");
    EXPECT_EQ(answer.error().Status(), 301);
}

// The suggestion of a page that has moved offers its new address instead of the reason.
TEST_F(ServersTest, ASuggestionForAMovedPageOffersItsNewAddress) {
    HttpClient client(kFetchUserAgent, {});
    const auto suggestion = SuggestFromPage(client, {servers->SiteHost() + "/a?to=/news/", "Un titre", ""});
    EXPECT_FALSE(suggestion.found);
    EXPECT_EQ(suggestion.movedTo, servers->Site("/news/"));
    EXPECT_EQ(suggestion.reason, "La page a déménagé : " + servers->Site("/news/"));
}

} // namespace
} // namespace zorvel
