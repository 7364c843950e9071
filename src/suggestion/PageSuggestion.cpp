#include "suggestion/PageSuggestion.h"

#include "base/Cp1252.h"
#include "base/UserInformation.h"
#include "http/FailureTip.h"
#include "http/PageAddresses.h"
#include "pagetext/PageEncoding.h"
#include "suggestion/HeadlineSuggestion.h"

#include <algorithm>

namespace zorvel {
namespace {

// Why the address typed cannot go into a page entry; empty when it can.
std::string Refusal(std::string_view address) {
    // A line break would cut the page entry in two: the entry would read back as another address.
    if (std::ranges::any_of(address, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        return FromUtf8("L'adresse ne peut contenir ni saut de ligne ni autre caractère de contrôle.");
    if (UserInformationUnreadable(address)) return UnreadableUserInformationMessage(address);
    return {};
}

} // namespace

std::string SuggestionPageUrl(const SuggestionRequest& request) {
    return PageUrl(SearchUrlOf(request.address));
}

FetchedPage FetchSuggestionPage(HttpPort& http, std::string_view address) {
    FetchedPage page;
    page.reason = Refusal(address);
    if (!page.reason.empty()) return page;
    // Straight to the site, with no credentials: the page is one anybody may read.
    const auto response = http.Get(PageUrl(SearchUrlOf(address)), {});
    if (!response) {
        const HttpError& error = response.error();
        page.movedTo = error.MovedTo();
        // A redirect says where the page went, a sentence of its own.
        page.reason =
            (page.movedTo.empty() ? FromUtf8("La page n'a pas pu être lue : ") : "") + ShownError(error);
        return page;
    }
    page.read = true;
    page.text = PageToText(response->body, response->contentType);
    return page;
}

Suggestion SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    FetchedPage page = FetchSuggestionPage(http, request.address);
    if (!page.read) {
        Suggestion failed;
        failed.reason = std::move(page.reason);
        failed.movedTo = std::move(page.movedTo);
        return failed;
    }
    return SuggestHeadlines(request, page.text);
}

} // namespace zorvel
