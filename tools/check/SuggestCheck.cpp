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

std::string FormatSuggestionText(const SuggestionReport& report, std::size_t asked) {
    const Suggestion& suggestion = report.suggestion;
    if (!suggestion.found)
        return "Aucune suggestion pour " + Cp1252ToUtf8(report.url) + " : " +
               Cp1252ToUtf8(suggestion.reason) + "\n";
    std::string out = "; À ajouter à monzorvel.ini :\n";
    for (const char c : Cp1252ToUtf8(suggestion.fragment))
        if (c != '\r') out += c;
    out += "\n";
    for (const auto& headline : suggestion.headlines) {
        out += "Titre extrait : " + Cp1252ToUtf8(headline.headline) + "\n";
        out += "Lien extrait : " + Cp1252ToUtf8(headline.link) + " -> " +
               Cp1252ToUtf8(headline.completedLink) + "\n";
    }
    if (suggestion.headlines.size() < asked)
        out +=
            "Titres suggérés : " + std::to_string(suggestion.headlines.size()) + " sur " +
            std::to_string(asked) +
            " demandés (la liste de la page s'arrête là, ou le titre suivant ne se laisse pas extraire).\n";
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
        auto headlines = nlohmann::json::array();
        for (const auto& headline : suggestion.headlines)
            headlines.push_back({{"headline", Cp1252ToUtf8(headline.headline)},
                                 {"link", Cp1252ToUtf8(headline.link)},
                                 {"completed", Cp1252ToUtf8(headline.completedLink)}});
        json["headlines"] = std::move(headlines);
    }
    return json.dump(2) + "\n";
}

const std::vector<PageHeadline>& HeadlinesCheck::Listed() const {
    return report.feedItems.empty() ? report.page.headlines : report.feedItems;
}

HeadlinesCheck ListHeadlinesOfPage(HttpPort& http, const std::string& address) {
    return {ShownAddress(SuggestionPageUrl({address, "", ""}), AddressPart::Whole),
            HeadlinesFromPage(http, address, AdvertisedFeed::Read)};
}

std::string FormatHeadlinesText(const HeadlinesCheck& check) {
    const HeadlinesReport& report = check.report;
    if (!report.read)
        return "Aucun titre pour " + Cp1252ToUtf8(check.url) + " : " + Cp1252ToUtf8(report.reason) + "\n";
    std::string out;
    if (!report.page.feed.empty())
        out += "La page annonce un fil : " + Cp1252ToUtf8(report.page.feed) +
               (report.feedItems.empty() ? " (illisible ; voici les titres de la page)\n"
                                         : "\nSes articles :\n");
    else
        out += "Titres de " + Cp1252ToUtf8(check.url) + " :\n";
    if (check.Listed().empty()) out += "(aucun)\n";
    std::size_t number = 0;
    for (const auto& headline : check.Listed())
        out += std::to_string(++number) + ". " + Cp1252ToUtf8(headline.text) + "\n   " +
               Cp1252ToUtf8(headline.link) + "\n";
    return out;
}

std::string FormatHeadlinesJson(const HeadlinesCheck& check) {
    const HeadlinesReport& report = check.report;
    nlohmann::json json = {{"address", Cp1252ToUtf8(check.url)}};
    if (!report.read) {
        json["reason"] = Cp1252ToUtf8(report.reason);
        return json.dump(2) + "\n";
    }
    json["feed"] =
        report.page.feed.empty() ? nlohmann::json(nullptr) : nlohmann::json(Cp1252ToUtf8(report.page.feed));
    auto headlines = nlohmann::json::array();
    for (const auto& headline : check.Listed())
        headlines.push_back({{"text", Cp1252ToUtf8(headline.text)}, {"link", Cp1252ToUtf8(headline.link)}});
    json["headlines"] = std::move(headlines);
    return json.dump(2) + "\n";
}

} // namespace zorvel::check
