#include "retrieval/PageSuggestion.h"

#include "base/Cp1252.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/PageEncoding.h"

namespace zorvel {

std::string SuggestionPageUrl(const SuggestionRequest& request) {
    return PageUrl(SearchUrlOf(request.address));
}

Suggestion SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    std::string pageText;
    try {
        const auto response = http.Get(SuggestionPageUrl(request));
        pageText = PageToCp1252(response.body, response.contentType);
    } catch (const HttpError& error) {
        Suggestion failed;
        failed.reason = FromUtf8("La page n'a pas pu être lue : ") + error.what();
        return failed;
    }
    return SuggestMarkers(request, pageText);
}

} // namespace zorvel
