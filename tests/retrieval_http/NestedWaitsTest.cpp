#include "http/HttpClient.h"
#include "http/TransferGroup.h"
#include "retrieval_http/TestServer.h"
#include "support/CycleWorld.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <optional>

namespace zorvel {
namespace {

using namespace std::chrono_literals;

struct Nesting {
    const char* name;
    bool cycleOutside; // the cycle waits, and a suggestion is asked from its pump; else the reverse
};

void PrintTo(const Nesting& nesting, std::ostream* out) {
    *out << nesting.name;
}

// The page client and the suggestion client of the program, one waiting inside the other's
// wait: the outer request answers at once but has little time, the inner one takes long. Each
// outer answer must come in while the inner wait lasts, or its time runs out unread.
class NestedWaits : public testing::TestWithParam<Nesting> {
protected:
    NestedWaits() {
        site->Get("/quick", [this](const httplib::Request&, httplib::Response& response) {
            site.Hold(300ms); // long enough for the pump to run first
            response.set_content("<h1>Vite</h1>", "text/html");
        });
        site->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            site.Hold(1500ms);
            response.set_content("<h1>Lent</h1>", "text/html");
        });
        site.Start();
    }

    void RunCycle(const std::string& path) {
        SearchEntry page, title;
        page.searchType = PageEntry;
        page.value = "127.0.0.1:" + std::to_string(site.Port()) + path;
        title.searchType = TitleEntry;
        title.searchItems = std::vector<SearchMarker>{{"<h1>"}, {"</h1>", false, true}};
        world.script = {page, title};
        world.Cycle(pages).Run();
        headline = world.Board().At(1).text;
    }

    void AskSuggestion(const std::string& path) {
        const auto answer = suggestion.Get(site.Url(path), {});
        suggested = answer ? answer->body : answer.error().Message();
    }

    static HttpLimits Limits(bool outer) { return outer ? HttpLimits{1000ms, 1000ms} : HttpLimits{5s, 5s}; }

    test::TestServer<> site;
    bool innerAsked = false;
    std::function<void()> inner;
    TransferGroup group{[this] {
        if (innerAsked || !inner) return;
        innerAsked = true;
        inner();
    }};
    HttpClient pages{group, kFetchUserAgent, Limits(GetParam().cycleOutside)};
    HttpClient suggestion{group, kFetchUserAgent, Limits(!GetParam().cycleOutside)};
    test::CycleWorld world;
    std::optional<std::string> suggested;
    std::string headline;
};

TEST_P(NestedWaits, EveryWaitKeepsTheOtherClientsRequestsMoving) {
    if (GetParam().cycleOutside) {
        inner = [this] { AskSuggestion("/slow"); };
        RunCycle("/quick");
        EXPECT_EQ(suggested, "<h1>Lent</h1>");
        EXPECT_EQ(headline, "Vite");
    } else {
        inner = [this] { RunCycle("/slow"); };
        AskSuggestion("/quick");
        EXPECT_EQ(suggested, "<h1>Vite</h1>");
        EXPECT_EQ(headline, "Lent");
    }
    EXPECT_TRUE(innerAsked);
    EXPECT_EQ(world.tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
}

INSTANTIATE_TEST_SUITE_P(Orders, NestedWaits,
                         testing::Values(Nesting{"ASuggestionWhileTheCycleWaits", true},
                                         Nesting{"ACycleWhileASuggestionWaits", false}),
                         test::RowName{});

} // namespace
} // namespace zorvel
