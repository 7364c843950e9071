/*
 * Checks that a password set for one server is not sent to another, neither when a headline's page
 * is saved nor when a page redirects. Two local servers, own and stranger, write each request they
 * get with its Authorization into one shared list, and the tests compare that list whole. A
 * request too many, one to the wrong server or one with the wrong credentials therefore fails the
 * comparison. The first test runs a full fetch cycle from a search script, the second uses the
 * client directly.
 */
#include "config/SearchScriptReader.h"
#include "http/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "support/CycleWorld.h"
#include "support/HttpResults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace zorvel {
namespace {

using test::TestServer;

constexpr const char* kAnnesAuthorization = "Basic YW5uZTpzM2NyZXQ="; // anne:s3cret

// The cut of headline `id` and its link, written as they stand in the page.
std::string Headline(const std::string& id) {
    // The first entry cuts the text, the second the link. For "a", the page at /news gives "Chez
    // nous" and /a/1.html. The link entry starts with the heading's mark again because href='
    // occurs twice in that page and would not tell the two headlines apart.
    return "SEARCHTYPE=0\r\nCAPTION=" + id + "\r\nSEARCHITEM=<h2 class=\"" + id +
           "\">\r\nSEARCHITEMEND=</h2>\r\nSEARCHTYPE=1\r\nSEARCHITEM=<h2 class=\"" + id +
           "\">\r\nSEARCHITEM=href='\r\nSEARCHITEMEND='\r\n";
}

// A site whose page needs anne's password, with a headline on the site itself and one on a
// stranger's server at another port; each server notes what it was asked, with what credentials.
class ServerCredentials : public testing::Test {
protected:
    ServerCredentials() {
        // The stranger's address is put together when the page is asked for, after both servers
        // have started.
        own->Get("/news", [this](const httplib::Request& request, httplib::Response& response) {
            Record("own", request);
            response.set_content("<h2 class=\"a\">Chez nous</h2><a href='/a/1.html'>\r\n"
                                 "<h2 class=\"b\">Ailleurs</h2><a href='" +
                                     stranger.Url("/b/1.html") + "'>\r\n",
                                 "text/html");
        });
        own->Get("/moved", [this](const httplib::Request& request, httplib::Response& response) {
            Record("own", request);
            // httplib redirects with a 302 unless told otherwise, which is the status the redirect
            // test expects.
            response.set_redirect(stranger.Url("/b/1.html"));
        });
        // Both servers answer both article paths, so a request sent to the wrong one is still
        // answered and shows up in the list under that server's name.
        for (auto* server : {&own, &stranger})
            (*server)->Get(R"(/\w/1\.html)",
                           [this, server](const httplib::Request& request, httplib::Response& response) {
                               Record(server == &own ? "own" : "stranger", request);
                               response.set_content("<p>" + request.path + "</p>", "text/html");
                           });
        own.Start();
        stranger.Start();
    }

    void Record(const std::string& server, const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        // Without an Authorization header the entry ends in a space, as in "stranger /b/1.html ".
        seen_.push_back(server + " " + request.path + " " + request.get_header_value("Authorization"));
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    TestServer<> own, stranger;

private:
    // Guards seen_, which the handlers of both servers append to while the test thread may read
    // it.
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

TEST_F(ServerCredentials, ASavedPageOnAnotherServerIsAskedWithoutThePagesPassword) {
    test::CycleWorld world;
    test::TempFolder folder;
    // Only the page entry carries the user and password; the headline entries name none. The
    // folder holds the script and later the archive too.
    folder.Write(kScriptFileName, "SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:" + std::to_string(own.Port()) +
                                      "/news\r\nSETUSER=anne\r\nSETPASSWORD=s3cret\r\n" + Headline("a") +
                                      Headline("b"));
    EXPECT_TRUE(ReadSearchScript(folder.Path(), world.script));
    // With this setting the cycle also fetches the page behind each headline, which is what brings
    // the two /1.html requests about.
    world.settings.archive = Archiving::TitlesAndPages;
    HttpClient pages(kFetchUserAgent, {});
    // A second client for the saved pages, apart from the one that fetches the searched page.
    HttpClient saves(kPageSaveUserAgent, {});
    world.UseArchive(folder.Path(), saves);
    world.Cycle(pages).Run();

    // The order counts as well: the searched page, then the headlines' pages as they stand in it.
    // The link on the same server gets anne's password, the one on the stranger nothing.
    EXPECT_EQ(Seen(), (std::vector<std::string>{std::string("own /news ") + kAnnesAuthorization,
                                                std::string("own /a/1.html ") + kAnnesAuthorization,
                                                "stranger /b/1.html "}));
}

// The client follows no redirect: the stranger it points to is not asked at all.
TEST_F(ServerCredentials, ARedirectToAnotherServerIsNotFollowed) {
    HttpClient client(kFetchUserAgent, {});
    // Credentials meant for own, the server that sends the redirect.
    const RequestSettings annes{"anne", "s3cret", true, std::nullopt, false, own.Url()};
    if (const auto error = test::Failed(client.Get(own.Url("/moved"), annes))) {
        // The redirect itself comes back as a failure with its status, so the caller learns of it
        // without the client going anywhere.
        EXPECT_EQ(error->Kind(), HttpFailure::Status);
        EXPECT_EQ(error->Status(), 302);
    }
    // Both servers write to this list, so a single entry also shows that the stranger got no
    // request.
    EXPECT_EQ(Seen(), std::vector<std::string>{std::string("own /moved ") + kAnnesAuthorization});
}

} // namespace
} // namespace zorvel
