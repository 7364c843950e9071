#include "http/FailureTip.h"

#include "base/Cp1252.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

FailedPage Failed(std::string url, HttpFailure failure, int status = 0) {
    return {std::move(url), failure, status};
}

TEST(TrayTip, Cases) {
    const struct {
        const char* name;
        std::vector<FailedPage> failed;
        const char* tip; // UTF-8 here
    } cases[] = {
        {"NoFailure", {}, "Zorvel"},
        {"OnePage",
         {Failed("http://a.fr/", HttpFailure::Refused)},
         "Zorvel — 1 page en échec : a.fr/ (connexion refusée)"},
        {"ShortestFirst",
         {Failed("http://127.0.0.1:8080/x", HttpFailure::Status, 404),
          Failed("http://exemple.fr/une", HttpFailure::TimedOut)},
         "Zorvel — 2 pages en échec : exemple.fr/une (délai dépassé), 127.0.0.1:8080/x (statut 404 « page "
         "introuvable »)"},
        {"EqualLengthsKeepTheScriptOrder",
         {Failed("http://b.fr/", HttpFailure::UnknownHost), Failed("http://a.fr/", HttpFailure::TooLarge)},
         "Zorvel — 2 pages en échec : b.fr/ (serveur introuvable), a.fr/ (page trop grande)"},
        {"ThePasswordIsMeasuredOutToo",
         {Failed("http://moi:un-long-secret@a.fr/deux", HttpFailure::ProxyRefused),
          Failed("http://a.fr/trois", HttpFailure::Other)},
         "Zorvel — 2 pages en échec : a.fr/deux (refus du proxy), a.fr/trois (erreur réseau)"},
        {"FiveShownAllCounted",
         {Failed("http://f.fr/666666", HttpFailure::Status, 500),
          Failed("http://a.fr/1", HttpFailure::Status, 500),
          Failed("http://e.fr/55555", HttpFailure::Status, 500),
          Failed("http://b.fr/22", HttpFailure::Status, 503),
          Failed("http://d.fr/4444", HttpFailure::Aborted),
          Failed("http://c.fr/333", HttpFailure::Status, 410)},
         "Zorvel — 6 pages en échec : a.fr/1 (statut 500 « erreur du serveur »), b.fr/22 (statut 503 « "
         "service "
         "indisponible »), c.fr/333 (statut 410 « page supprimée »), d.fr/4444 (requête interrompue), "
         "e.fr/55555 (statut 500 « erreur du serveur »)"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TrayTip(row.failed), FromUtf8(row.tip)) << row.name;
}

struct Reason {
    const char* name;
    HttpFailure failure;
    int status;
    const char* reason; // UTF-8 here
};

class FailureReasons : public testing::TestWithParam<Reason> {};

// Each failure in plain French words, named after its kind, and an error status after its class
// when it has no name of its own.
TEST_P(FailureReasons, AreFrench) {
    EXPECT_EQ(FailureReason(GetParam().failure, GetParam().status), FromUtf8(GetParam().reason));
    EXPECT_EQ(ShownError(HttpError("libcurl's words", GetParam().failure, GetParam().status)),
              FromUtf8(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    FailureTip, FailureReasons,
    testing::Values(Reason{"Refused", HttpFailure::Refused, 0, "connexion refusée"},
                    Reason{"UnknownHost", HttpFailure::UnknownHost, 0, "serveur introuvable"},
                    Reason{"TimedOut", HttpFailure::TimedOut, 0, "délai dépassé"},
                    Reason{"Certificate", HttpFailure::Certificate, 0, "certificat refusé"},
                    Reason{"TooLarge", HttpFailure::TooLarge, 0, "page trop grande"},
                    Reason{"Incomplete", HttpFailure::Incomplete, 0, "page incomplète"},
                    Reason{"ProxyRefused", HttpFailure::ProxyRefused, 0, "refus du proxy"},
                    Reason{"ProxyUnreachable", HttpFailure::ProxyUnreachable, 0, "proxy injoignable"},
                    Reason{"Aborted", HttpFailure::Aborted, 0, "requête interrompue"},
                    Reason{"Other", HttpFailure::Other, 0, "erreur réseau"},
                    Reason{"NotFound", HttpFailure::Status, 404, "statut 404 « page introuvable »"},
                    Reason{"Unauthorized", HttpFailure::Status, 401, "statut 401 « accès refusé »"},
                    Reason{"Forbidden", HttpFailure::Status, 403, "statut 403 « accès refusé »"},
                    Reason{"ServerError", HttpFailure::Status, 500, "statut 500 « erreur du serveur »"},
                    Reason{"Unavailable", HttpFailure::Status, 503, "statut 503 « service indisponible »"},
                    Reason{"UnnamedClientError", HttpFailure::Status, 418, "statut 418 « requête refusée »"},
                    Reason{"UnnamedServerError", HttpFailure::Status, 599,
                           "statut 599 « erreur du serveur »"},
                    Reason{"MovedNowhere", HttpFailure::Status, 301, "statut 301 « page déplacée »"},
                    Reason{"OutOfEveryClass", HttpFailure::Status, 600, "statut 600"}),
    test::RowName{});

// Where a redirect points is shown without the user name and password it carries.
TEST(FailureTip, ARedirectNamesItsTarget) {
    auto moved = HttpError("moved", HttpFailure::Status, 302).Moved("https://moi:secret@ailleurs.fr/une?x=1");
    EXPECT_EQ(ShownError(moved), FromUtf8("La page a déménagé : https://***@ailleurs.fr/une?x=1"));
    EXPECT_EQ(TrayTip({Failed("http://a.fr/", HttpFailure::Status, 302)}),
              FromUtf8("Zorvel — 1 page en échec : a.fr/ (statut 302 « page déplacée »)"));
}

TEST(TrayTip, WritesItsAccents) {
    const auto tip = TrayTip({Failed("http://a.fr/", HttpFailure::TimedOut)});
    EXPECT_EQ(tip, FromUtf8("Zorvel — 1 page en échec : a.fr/ (délai dépassé)"));
}

} // namespace
} // namespace zorvel
