#include "base/Cp1252.h"
#include "http/HttpClient.h"
#include "retrieval_http/Nginx.h"
#include "retrieval_http/TestCertificate.h"
#include "retrieval_http/TestServer.h"
#include "retrieval_http/Tinyproxy.h"
#include "support/CycleWorld.h"
#include "support/TempFolder.h"
#include "support/TrayStateNames.h"

#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace zorvel {
namespace {

using namespace std::chrono_literals;
using test::TestServer;

SearchEntry PageEntry(const std::string& url) {
    SearchEntry entry;
    entry.searchType = zorvel::PageEntry;
    entry.value = url;
    return entry;
}

SearchEntry TitleEntry() {
    SearchEntry entry;
    entry.searchType = zorvel::TitleEntry;
    entry.searchItems = std::vector<SearchMarker>{{"<h1>"}, {"</h1>", false, true}};
    return entry;
}

SearchEntry LinkEntry() {
    SearchEntry entry;
    entry.searchType = zorvel::LinkEntry;
    entry.searchItems = std::vector<SearchMarker>{{"href='"}, {"'", false, true}};
    return entry;
}

// The fetch cycle with the real client against servers on 127.0.0.1.
class FetchCycleHttpTest : public testing::Test, protected test::CycleWorld {
protected:
    FetchCycleHttpTest() {
        site->Get("/news", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("<h1>Un titre</h1>", "text/html");
        });
        site->Get("/utf8", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("<h1>Élan d'été</h1>", "text/html; charset=UTF-8");
        });
        site->Get("/moved", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_redirect("/news");
        });
        // A page that stays as it is until `version` moves, and says so with a 304.
        site->Get("/versioned", [this](const httplib::Request& request, httplib::Response& response) {
            // Read once, so that title, link, ETag and date agree within one answer. Version 1
            // gives `Titre 1`, `/article/1.html`, `"v1"` and 11:00:00; version 2 changes all four.
            const auto n = std::to_string(version);
            test::Answer(request, response,
                         {"<h1>Titre " + n + "</h1><a href='/article/" + n + ".html'>suite</a>", "text/html",
                          "\"v" + n + "\"", "Tue, 15 Dec 2026 1" + n + ":00:00 GMT", ""});
            // Noted after the answer is made, since the line ends with its status. A first request
            // without validators reads `| -> 200`.
            std::lock_guard lock(mutex);
            seen.push_back(request.get_header_value("If-None-Match") + "|" +
                           request.get_header_value("If-Modified-Since") + " -> " +
                           std::to_string(response.status == 304 ? 304 : 200));
        });
        // A gzipped page with an ETag whose first answer is cut at its half, a whole transfer
        // of half a stream; it is whole from then on, with the same ETag.
        site->Get("/cut-once", [this](const httplib::Request& request, httplib::Response& response) {
            // The headline comes last, behind 20,000 bytes of filler.
            const std::string page = "<p>" + std::string(20'000, '.') + "</p><h1>Titre entier</h1>";
            const test::SitePage whole{page, "text/html", "\"e1\"", "", test::Gzip(page)};
            {
                // The block frees the mutex before the answer is built.
                std::lock_guard lock(mutex);
                seen.push_back(request.path + " " + request.get_header_value("If-None-Match"));
            }
            // `cuts` starts at 1: the first request sees 1 and gets the half, the next sees 0 and
            // gets the whole page. Test and decrement are one atomic step, so two requests cannot
            // both take the same cut.
            if (cuts-- <= 0) return test::Answer(request, response, whole);
            response.set_header("ETag", whole.etag);
            response.set_header("Content-Encoding", "gzip");
            // The provider is called after this handler has returned, so it shares ownership of
            // the bytes. The announced length is that of the half: HTTP sees a complete transfer,
            // and only the gzip stream shows that something is missing.
            auto half =
                std::make_shared<const std::string>(whole.gzipped.substr(0, whole.gzipped.size() / 2));
            response.set_content_provider(
                half->size(), "text/html",
                [half](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(half->data() + offset, length);
                });
        });
        site->Get("/silent", [this](const httplib::Request& request, httplib::Response&) {
            Record(request);
            site.Hold();
        });
        // Pages that fail, one with an error status and one in silence, until they are mended.
        site->Get("/absent", [this](const httplib::Request&, httplib::Response& response) {
            if (broken)
                response.status = 404;
            else
                response.set_content("<h1>De retour</h1>", "text/html");
        });
        site->Get("/lent", [this](const httplib::Request&, httplib::Response& response) {
            if (broken)
                site.Hold();
            else
                response.set_content("<h1>Enfin</h1>", "text/html");
        });
        // The routes are all registered before the server starts to take requests.
        site.Start();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(site.Port()); }

    // Writes one line per request, such as `/news HTTP/1.1 auth=`; nothing follows `auth=` when
    // the header is absent. Called on server threads, so it takes the mutex.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        seen.push_back(request.path + " " + request.version +
                       " auth=" + request.get_header_value("Authorization"));
    }

    // Returns a copy made under the lock, so a test can compare it while the server is still
    // running.
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }

    void RunCycle(HttpClient& http) { Cycle(http).Run(); }

    TestServer<> site;
    std::mutex mutex;
    std::vector<std::string> seen;
    std::atomic<bool> broken = true;
    std::atomic<int> version = 1;
    std::atomic<int> cuts = 1;
    HttpClient client{kFetchUserAgent, [] {}};
};

TEST_F(FetchCycleHttpTest, CredentialsOnlyWithAUserAndHttp11Requests) {
    script = {PageEntry(Host() + "/news"), PageEntry(Host() + "/news")};
    script[0].user = "alice";
    script[0].password = "secret";
    RunCycle(client);
    // The two pages are asked for side by side: they may come in either order.
    EXPECT_THAT(Seen(), testing::UnorderedElementsAre("/news HTTP/1.1 auth=Basic YWxpY2U6c2VjcmV0",
                                                      "/news HTTP/1.1 auth="));
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
}

TEST_F(FetchCycleHttpTest, NotFoundRefusedAndRedirectTurnTheTrayRedAndTheCycleGoesOn) {
    script = {PageEntry(Host() + "/missing"), TitleEntry(),
              PageEntry("127.0.0.1:9/"),      PageEntry(Host() + "/moved"),
              PageEntry(Host() + "/news"),    TitleEntry()};
    RunCycle(client);
    EXPECT_EQ(tray,
              (std::vector<TrayState>{TrayState::Green, TrayState::Red, TrayState::Red, TrayState::Red}));
    EXPECT_EQ(current->Board().At(1).text, "Information non disponible.");
    EXPECT_EQ(current->Board().At(5).text, "Un titre") << "the page after the failures is still read";
    EXPECT_EQ(TrayTip(current->State().failedPages),
              FromUtf8("Zorvel — 3 pages en échec : 127.0.0.1:9/ (connexion refusée), " + Host() +
                       "/moved (statut 302 « page déplacée »), " + Host() +
                       "/missing (statut 404 « page introuvable »)"));
    const auto requests = Seen();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& line) { return line.starts_with("/news "); }),
              1)
        << "the redirect is not followed";

    tray.clear();
    script = {PageEntry(Host() + "/news")};
    RunCycle(client);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}))
        << "the next cycle starts green and ends blue";
}

TEST_F(FetchCycleHttpTest, ASilentServerFailsWithinTheLimitAndTheNextCycleRuns) {
    HttpClient impatient(
        kFetchUserAgent, [] {}, HttpLimits{2000ms, 300ms});
    script = {PageEntry(Host() + "/silent"), TitleEntry()};
    RunCycle(impatient);
    EXPECT_EQ(tray.back(), TrayState::Red);
    EXPECT_FALSE(current->State().cycleBusy);

    script = {PageEntry(Host() + "/news"), TitleEntry()};
    tray.clear();
    RunCycle(impatient);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
    EXPECT_EQ(current->Board().At(1).text, "Un titre");
}

TEST_F(FetchCycleHttpTest, TheTipNamesFailedPagesAndDropsThemOnceTheyWorkAgain) {
    HttpClient impatient(
        kFetchUserAgent, [] {}, HttpLimits{2000ms, 300ms});
    script = {PageEntry("moi:secret@" + Host() + "/absent"),
              TitleEntry(),
              PageEntry(Host() + "/lent"),
              TitleEntry(),
              PageEntry(Host() + "/news"),
              TitleEntry()};
    auto& fetch = Cycle(impatient);
    fetch.Run();
    EXPECT_EQ(tray.back(), TrayState::Red);
    EXPECT_EQ(TrayTip(fetch.State().failedPages),
              FromUtf8("Zorvel — 2 pages en échec : " + Host() + "/lent (délai dépassé), " + Host() +
                       "/absent (statut 404 « page introuvable »)"));

    broken = false;
    fetch.Run();
    EXPECT_EQ(tray.back(), TrayState::Blue);
    EXPECT_EQ(TrayTip(fetch.State().failedPages), "Zorvel");
    EXPECT_EQ(fetch.Board().At(1).text, "De retour");
    EXPECT_EQ(fetch.Board().At(3).text, "Enfin");
}

TEST_F(FetchCycleHttpTest, AnUnchangedPageComesBackAs304AndKeepsItsEntriesUntilItChanges) {
    script = {PageEntry(Host() + "/versioned"), TitleEntry(), LinkEntry()};
    auto& fetch = Cycle(client);
    fetch.Run();
    ASSERT_EQ(history.Rows().Count(), 1u);

    fetch.Run();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"| -> 200", "\"v1\"|Tue, 15 Dec 2026 11:00:00 GMT -> 304"}));
    EXPECT_EQ(fetch.Board().At(1).text, "Titre 1");
    EXPECT_EQ(fetch.Board().At(2).text, "/article/1.html");
    EXPECT_EQ(history.Rows().Count(), 1u) << "nothing new";
    EXPECT_EQ(archive.size(), 1u);
    EXPECT_EQ(tray,
              (std::vector<TrayState>{TrayState::Green, TrayState::Blue, TrayState::Green, TrayState::Blue}));

    version = 2;
    fetch.Run();
    EXPECT_EQ(Seen().back(), "\"v1\"|Tue, 15 Dec 2026 11:00:00 GMT -> 200");
    ASSERT_EQ(history.Rows().Count(), 2u);
    EXPECT_EQ(history.Rows().HeadlineText(0), " Titre 2");
    EXPECT_EQ(archive.size(), 2u);
    EXPECT_EQ(tray.back(), TrayState::Blue);
}

TEST_F(FetchCycleHttpTest, APageCutShortFailsAsIncompleteAndIsReadWholeAtTheNextCycle) {
    script = {PageEntry(Host() + "/cut-once"), TitleEntry()};
    RunCycle(client);
    EXPECT_EQ(tray.back(), TrayState::Red);
    EXPECT_EQ(TrayTip(current->State().failedPages),
              FromUtf8("Zorvel — 1 page en échec : " + Host() + "/cut-once (page incomplète)"));

    RunCycle(client);
    EXPECT_EQ(tray.back(), TrayState::Blue);
    EXPECT_EQ(current->Board().At(1).text, "Titre entier");
    EXPECT_EQ(Seen(), (std::vector<std::string>{"/cut-once ", "/cut-once "}))
        << "the half page is not kept to stand for a 304";
}

TEST_F(FetchCycleHttpTest, APageLeftOutOfTheScriptIsAskedAfreshWhenItComesBack) {
    const SearchScript versioned = {PageEntry(Host() + "/versioned"), TitleEntry()};
    script = versioned;
    RunCycle(client);
    RunCycle(client);
    script = {PageEntry(Host() + "/news"), TitleEntry()};
    RunCycle(client);
    script = versioned;
    RunCycle(client);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"| -> 200", "\"v1\"|Tue, 15 Dec 2026 11:00:00 GMT -> 304",
                                                "/news HTTP/1.1 auth=", "| -> 200"}));
    EXPECT_EQ(current->Board().At(1).text, "Titre 1");
}

// The real nginx of the system, as a site would run it: it compresses only for HTTP/1.1, and
// keeps a connection for the next request.
TEST_F(FetchCycleHttpTest, NginxGzipsACyclesPagesOverKeptConnectionsAndAnswersUnchangedOnesWith304) {
    test::Nginx nginx;
    const std::string host = "127.0.0.1:" + std::to_string(nginx.Port());
    script.clear();
    for (const std::string name : {"a", "b", "c"}) {
        nginx.Put(name + ".html", "<h1>Page " + name + "</h1>" + std::string(2000, '.'));
        script.push_back(PageEntry(host + "/" + name + ".html"));
        script.push_back(TitleEntry());
    }
    RunCycle(client);
    EXPECT_EQ(current->Board().At(5).text, "Page c");
    RunCycle(client);
    EXPECT_EQ(current->Board().At(5).text, "Page c");
    EXPECT_EQ(tray,
              (std::vector<TrayState>{TrayState::Green, TrayState::Blue, TrayState::Green, TrayState::Blue}));

    struct Logged {
        std::string uri, protocol;
        int connection = 0, status = 0;
        std::string encoding;
    };
    std::vector<Logged> logged;
    const auto text = nginx.StoppedLog();
    std::istringstream log(text);
    for (Logged line; log >> line.uri >> line.protocol >> line.connection >> line.status >> line.encoding;)
        logged.push_back(line);
    ASSERT_EQ(logged.size(), 6u) << text;
    std::set<int> cycles[2];
    for (std::size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i].protocol, "HTTP/1.1");
        EXPECT_EQ(logged[i].status, i < 3 ? 200 : 304) << logged[i].uri;
        if (i < 3) {
            EXPECT_EQ(logged[i].encoding, "gzip") << logged[i].uri;
        }
        cycles[i / 3].insert(logged[i].connection);
    }
    for (const auto& connections : cycles)
        EXPECT_LE(connections.size(), 2u) << "3 pages, 2 connections at most to a host: one is used again";
    for (int connection : cycles[1])
        EXPECT_FALSE(cycles[0].contains(connection)) << "the first cycle's end closed its connections";
}

// Links written relative to the page, to the site's root, with a character reference or under
// the page's <base href> reach nginx where a browser would ask for them, when their pages are saved.
TEST_F(FetchCycleHttpTest, RelativeLinksOfAPageAreSavedFromWhereTheyLead) {
    test::Nginx nginx;
    const std::string host = "127.0.0.1:" + std::to_string(nginx.Port());
    nginx.Put("fr/une/index.html", "<h1>Un</h1><a href=' ../deux/a.html\n'>");
    nginx.Put("fr/deux/a.html", "A");
    nginx.Put("fr/page.html", "<h1>Deux</h1><a href='page.html?x=1&amp;y=2'>");
    nginx.Put("fr/base.html", "<head><base href=\"/autre/\"></head><h1>Trois</h1><a href='b.html'>");
    nginx.Put("autre/b.html", "B");
    script.clear();
    for (const std::string page : {"fr/une/index.html", "fr/page.html", "fr/base.html"})
        script.insert(script.end(), {PageEntry(host + "/" + page), TitleEntry(), LinkEntry()});
    test::TempFolder folder;
    settings.archive = Archiving::TitlesAndPages;
    HttpClient saves(kPageSaveUserAgent, {});
    UseArchive(folder.Path(), saves);
    RunCycle(client);

    ASSERT_EQ(history.Rows().Count(), 3u) << testing::PrintToString(reads);
    const std::string served = "http://" + host;
    EXPECT_EQ(*history.Rows().Link(2), served + "/fr/deux/a.html");
    EXPECT_EQ(*history.Rows().Link(1), served + "/fr/page.html?x=1&y=2");
    EXPECT_EQ(*history.Rows().Link(0), served + "/autre/b.html");
    EXPECT_THAT(nginx.StoppedLog(), testing::AllOf(testing::HasSubstr("/fr/deux/a.html HTTP/1.1 "),
                                                   testing::HasSubstr("/fr/page.html?x=1&y=2 HTTP/1.1 "),
                                                   testing::HasSubstr("/autre/b.html HTTP/1.1 ")));
}

TEST_F(FetchCycleHttpTest, Utf8PagesArriveWhole) {
    script = {PageEntry(Host() + "/utf8"), TitleEntry()};
    RunCycle(client);
    EXPECT_EQ(current->Board().At(1).text, FromUtf8("Élan d'été"));
}

TEST_F(FetchCycleHttpTest, ProxyAskingForAuthorizationIsAskedOnceMore) {
    test::Tinyproxy proxy("relay", "s3cret");
    script = {PageEntry(Host() + "/news"), TitleEntry(), PageEntry(Host() + "/news"), TitleEntry()};
    script[0].useProxy = 1;
    script[0].proxyAddress = "127.0.0.1";
    script[0].proxyPort = proxy.Port();
    RunCycle(client);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Red, TrayState::Red}))
        << "no proxy credentials: both pages refused";
    auto proxyRequests = [&proxy] {
        const auto log = proxy.Log();
        std::size_t count = 0;
        for (auto at = log.find("Request ("); at != std::string::npos; at = log.find("Request (", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(proxyRequests(), 4u) << "each page asked once more after the proxy's request for authorization";
    EXPECT_EQ(Seen().size(), 0u);

    script[0].proxyUser = "relay";
    script[0].proxyPassword = "s3cret";
    tray.clear();
    RunCycle(client);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
    EXPECT_EQ(Seen().size(), 2u) << "the later page without USEPROXY goes through the same proxy";
    EXPECT_EQ(proxyRequests(), 6u);
}

TEST(FetchCycleHttps, HttpsAddressesAreRequestedAsWrittenAndVerified) {
    test::TempFolder folder;
    test::MakeCertificate(folder, "server");
    const auto pem = (folder.Path() / "server.pem").string();
    TestServer<httplib::SSLServer> secure{pem.c_str(), (folder.Path() / "server.key").string().c_str()};
    secure->Get("/news", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<h1>Chiffr\xC3\xA9</h1>", "text/html; charset=utf-8");
    });
    secure.Start();

    test::CycleWorld world;
    world.script = {PageEntry("HTTPS://127.0.0.1:" + std::to_string(secure.Port()) + "/news"), TitleEntry()};

    HttpClient untrusting(kFetchUserAgent, [] {});
    world.Cycle(untrusting).Run();
    EXPECT_EQ(world.tray.back(), TrayState::Red) << "an unknown certificate is refused";

    HttpClient trusting(kFetchUserAgent, [] {});
    trusting.SetCaFile(pem);
    world.Cycle(trusting).Run();
    EXPECT_EQ(world.tray.back(), TrayState::Blue);
    EXPECT_EQ(world.Board().At(1).text, FromUtf8("Chiffré"));
}

} // namespace
} // namespace zorvel
