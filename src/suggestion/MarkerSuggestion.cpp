#include "suggestion/MarkerSuggestion.h"

#include "HeadlineSpotter.h"
#include "Suggester.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptWriter.h"
#include "http/ShownAddress.h"
#include "pagetext/EntityDecoding.h"

#include <algorithm>

namespace zorvel {
namespace {

// A caption is one line of the script, without the spaces the reader would trim.
std::string CaptionLine(std::string_view caption, std::string_view searchUrl) {
    std::string line;
    for (const char c : caption)
        line += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    line = TrimSpaces(line);
    if (!line.empty()) return line;
    // Else the host, without the user name and password the address may carry.
    return TrimSpaces(ShownAddress(searchUrl, AddressPart::Host));
}

void Complete(Suggestion& suggestion, const SuggestionRequest& request) {
    const std::string searchUrl = SearchUrlOf(request.address);
    SearchScript script(3);
    script[0].searchType = PageEntry;
    script[0].value = searchUrl;
    script[1].searchType = TitleEntry;
    script[1].caption = CaptionLine(request.caption, searchUrl);
    script[2].searchType = LinkEntry;
    script[1].searchItems = suggestion.titleMarkers;
    script[2].searchItems = suggestion.linkMarkers;
    suggestion.completedLink = ShownLink(script, 2, DecodeLinkReferences(suggestion.link));
    suggestion.fragment = SearchScriptText(script);
    suggestion.entries = std::move(script);
    suggestion.found = true;
}

Suggestion Failure(std::string_view reasonUtf8) {
    Suggestion suggestion;
    suggestion.reason = FromUtf8(reasonUtf8);
    return suggestion;
}

} // namespace

std::string SearchUrlOf(std::string_view address) {
    const std::string trimmed = TrimSpaces(address);
    return WebSchemeLength(trimmed) == 7 ? trimmed.substr(7) : trimmed;
}

Suggestion SuggestMarkers(const SuggestionRequest& request, std::string_view pageText) {
    const std::string needle = WithoutSpaces(request.headline);
    if (needle.empty()) return Failure("Le titre à chercher est vide.");
    if (pageText.empty()) return Failure("La page est vide.");

    HeadlineSpotter spotter(needle);
    Suggester suggester(pageText, SearchUrlOf(request.address), needle,
                        [&spotter](const PageMarkup::Seen& seen) { spotter.Take(seen); });
    if (spotter.Places().empty()) {
        if (spotter.InAllText())
            return Failure("Ce titre ne figure dans la page qu'à l'intérieur d'un script.");
        return Failure("Ce titre ne figure pas dans le texte de la page.");
    }

    Suggestion suggestion = Failure("Aucun marqueur durable ne permet d'extraire ce titre.");
    bool cut = false;
    // Where the page's own headline stands, only there: the same words in a breadcrumb, a teaser
    // or a share button for the page come with another link than the page's own.
    std::vector<HeadlineSpotter::Place> places = spotter.Places();
    const auto others = std::stable_partition(places.begin(), places.end(), [&suggester](const auto& place) {
        return suggester.MainHeadline(place.begin, place.end);
    });
    if (others != places.begin()) places.erase(others, places.end());
    for (const auto& [begin, end] : places) {
        auto title = suggester.TitleMarkers(begin, end, request.headline);
        if (!title) continue;
        cut = true;
        const auto links = suggester.LinksFor(begin, end);
        suggestion = Failure(links.empty() ? "Aucun lien près du titre."
                                           : "Aucun lien ne peut être extrait près de ce titre.");
        for (const auto& spot : links) {
            auto tied = suggester.Tie(*title, spot, begin, end, request.headline);
            if (!tied) continue;
            // What the band will show is checked once more, whole: a suggestion whose entries do
            // not give the asked headline and its link is never offered.
            const std::string link(pageText.substr(spot.begin, spot.end - spot.begin));
            const std::string headline = Suggester::ExtractedHeadline(tied->title, pageText);
            if (!SameHeadline(headline, request.headline) ||
                Suggester::ExtractedLink(tied->link, pageText) != link)
                continue;
            suggestion.headline = headline;
            suggestion.titleMarkers = std::move(tied->title);
            suggestion.linkMarkers = std::move(tied->link);
            suggestion.link = link;
            suggestion.reason.clear();
            Complete(suggestion, request);
            return suggestion;
        }
    }
    // A headline the band would show with other quotes or apostrophes than those asked for.
    const auto& first = spotter.Places().front();
    if (!cut)
        if (const auto loose =
                suggester.TitleMarkers(first.begin, first.end, request.headline, {}, kPageTop, Quotes::Plain))
            return Failure(
                std::string("Le bandeau affiche ce titre avec d'autres guillemets ou apostrophes : ") +
                Suggester::ExtractedHeadline(*loose, pageText));
    return suggestion;
}

} // namespace zorvel
