#include "http/FailureTip.h"

#include "base/Cp1252.h"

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
         "Zorvel — 2 pages en échec : exemple.fr/une (délai dépassé), 127.0.0.1:8080/x (erreur 404)"},
        {"EqualLengthsKeepTheScriptOrder",
         {Failed("http://b.fr/", HttpFailure::UnknownHost), Failed("http://a.fr/", HttpFailure::TooLarge)},
         "Zorvel — 2 pages en échec : b.fr/ (serveur inconnu), a.fr/ (page trop grande)"},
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
         "Zorvel — 6 pages en échec : a.fr/1 (erreur 500), b.fr/22 (erreur 503), c.fr/333 (erreur 410), "
         "d.fr/4444 (requête interrompue), e.fr/55555 (erreur 500)"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TrayTip(row.failed), FromUtf8(row.tip)) << row.name;
}

TEST(TrayTip, IsWindows1252) {
    const auto tip = TrayTip({Failed("http://a.fr/", HttpFailure::TimedOut)});
    EXPECT_EQ(tip, "Zorvel \x97 1 page en \xE9"
                   "chec : a.fr/ (d\xE9lai d\xE9pass\xE9)");
}

} // namespace
} // namespace zorvel
