#include "retrieval/PageSuggestion.h"

#include "base/Cp1252.h"
#include "retrieval/FailureTip.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/PageEncoding.h"

#include <algorithm>

namespace zorvel {

std::string SuggestionPageUrl(const SuggestionRequest& request) {
    return PageUrl(SearchUrlOf(request.address));
}

Suggestion SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    // A line break would cut the page entry in two: the entry would read back as another address.
    if (std::ranges::any_of(request.address,
                            [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
        Suggestion refused;
        refused.reason =
            FromUtf8("L'adresse ne peut contenir ni saut de ligne ni autre caractère de contrôle.");
        return refused;
    }
    const std::string url = SuggestionPageUrl(request);
    std::string pageText;
    try {
        const auto response = http.Get(url);
        pageText = PageToCp1252(response.body, response.contentType);
    } catch (const HttpError& error) {
        Suggestion failed;
        failed.reason = FromUtf8("La page n'a pas pu être lue : ") + ShownError(url, error);
        return failed;
    }
    return SuggestMarkers(request, pageText);
}

} // namespace zorvel
