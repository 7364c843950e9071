#include "SuggestCheck.h"

#include "base/Cp1252.h"
#include "http/ShownAddress.h"
#include "suggestion/PageSuggestion.h"

#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

nlohmann::json Markers(const std::vector<SearchMarker>& items) {
    auto markers = nlohmann::json::array();
    for (const auto& item : items)
        markers.push_back({{"text", Cp1252ToUtf8(item.Text)}, {"end", item.IsEnd}});
    return markers;
}

} // namespace

SuggestionReport SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    return {ShownAddress(SuggestionPageUrl(request), AddressPart::Whole),
            zorvel::SuggestFromPage(http, request)};
}

std::string FormatSuggestionText(const SuggestionReport& report) {
    const Suggestion& suggestion = report.suggestion;
    if (!suggestion.found)
        return "Aucune suggestion pour " + Cp1252ToUtf8(report.url) + " : " +
               Cp1252ToUtf8(suggestion.reason) + "\n";
    std::string out = "; À ajouter à monzorvel.ini :\n";
    for (const char c : Cp1252ToUtf8(suggestion.fragment))
        if (c != '\r') out += c;
    out += "\nTitre extrait : " + Cp1252ToUtf8(suggestion.headline) + "\n";
    out += "Lien extrait : " + Cp1252ToUtf8(suggestion.link) + " -> " +
           Cp1252ToUtf8(suggestion.completedLink) + "\n";
    return out;
}

std::string FormatSuggestionJson(const SuggestionReport& report) {
    const Suggestion& suggestion = report.suggestion;
    nlohmann::json json = {{"url", Cp1252ToUtf8(report.url)}, {"found", suggestion.found}};
    if (!suggestion.found) {
        json["reason"] = Cp1252ToUtf8(suggestion.reason);
    } else {
        json["fragment"] = Cp1252ToUtf8(suggestion.fragment);
        json["title"] = {{"markers", Markers(suggestion.titleMarkers)},
                         {"headline", Cp1252ToUtf8(suggestion.headline)}};
        json["link"] = {{"markers", Markers(suggestion.linkMarkers)},
                        {"value", Cp1252ToUtf8(suggestion.link)},
                        {"completed", Cp1252ToUtf8(suggestion.completedLink)}};
    }
    return json.dump(2) + "\n";
}

} // namespace zorvel::check
