#include "suggestion/PageSuggestion.h"

#include "base/Cp1252.h"
#include "http/FailureTip.h"
#include "http/PageAddresses.h"
#include "pagetext/PageEncoding.h"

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
    // Straight to the site, with no credentials: the page is one anybody may read.
    const auto response = http.Get(url, {});
    if (!response) {
        const HttpError& error = response.error();
        Suggestion failed;
        failed.movedTo = error.MovedTo();
        // A redirect says where the page went, a sentence of its own.
        failed.reason =
            (failed.movedTo.empty() ? FromUtf8("La page n'a pas pu être lue : ") : "") + ShownError(error);
        return failed;
    }
    return SuggestMarkers(request, PageToCp1252(response->body, response->contentType));
}

} // namespace zorvel
