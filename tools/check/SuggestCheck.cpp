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
        markers.push_back({{"text", item.Text}, {"end", item.IsEnd}});
    return markers;
}

} // namespace

SuggestionReport SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    return {ShownAddress(SuggestionPageUrl(request), AddressPart::Whole),
            zorvel::SuggestFromPage(http, request)};
}

std::string FormatSuggestionText(const SuggestionReport& report) {
    const Suggestion& suggestion = report.suggestion;
    if (!suggestion.found) return "Aucune suggestion pour " + report.url + " : " + suggestion.reason + "\n";
    std::string out = "; À ajouter à monzorvel.ini :\n";
    for (const char c : suggestion.fragment)
        if (c != '\r') out += c;
    out += "\nTitre extrait : " + suggestion.headline + "\n";
    out += "Lien extrait : " + suggestion.link + " -> " + suggestion.completedLink + "\n";
    return out;
}

std::string FormatSuggestionJson(const SuggestionReport& report) {
    const Suggestion& suggestion = report.suggestion;
    nlohmann::json json = {{"url", report.url}, {"found", suggestion.found}};
    if (!suggestion.found) {
        json["reason"] = suggestion.reason;
    } else {
        json["fragment"] = suggestion.fragment;
        json["title"] = {{"markers", Markers(suggestion.titleMarkers)}, {"headline", suggestion.headline}};
        json["link"] = {{"markers", Markers(suggestion.linkMarkers)},
                        {"value", suggestion.link},
                        {"completed", suggestion.completedLink}};
    }
    return json.dump(2) + "\n";
}

} // namespace zorvel::check
