/*
 * Does three jobs on pages read through the HTTP port: suggesting entries for a page, finding new
 * markers for a script's failed titles, and listing a page's headlines. Each has one function that
 * does the fetching and returns a report, with a text and a JSON formatter that read the report
 * without fetching again. Repairs take the longest path: CheckRepairs runs CheckScript, passes the
 * failed indexes on to get new markers, and rewrites them in the folder only on request.
 */
#include "SuggestCheck.h"

#include "ScriptCheck.h"
#include "base/Cp1252.h"
#include "config/MarkerRewrite.h"
#include "config/SearchScriptWriter.h"
#include "http/ShownAddress.h"
#include "suggestion/PageSuggestion.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

nlohmann::json Markers(const std::vector<SearchMarker>& items) {
    auto markers = nlohmann::json::array();
    for (const auto& item : items)
        markers.push_back({{"text", item.text}, {"end", item.isEnd}});
    return markers;
}

} // namespace

// The zorvel:: prefix is needed: unqualified, the name would also find this function itself.
SuggestionReport SuggestFromPage(HttpPort& http, const SuggestionRequest& request) {
    return {ShownAddress(SuggestionPageUrl(request), AddressPart::Whole),
            zorvel::SuggestFromPage(http, request)};
}

std::string FormatSuggestionText(const SuggestionReport& report, std::size_t asked) {
    const Suggestion& suggestion = report.suggestion;
    if (!suggestion.found) return "Aucune suggestion pour " + report.url + " : " + suggestion.reason + "\n";
    std::string out = "; À ajouter à monzorvel.ini :\n";
    for (const char c : suggestion.fragment)
        if (c != '\r') out += c;
    out += "\n";
    for (const auto& headline : suggestion.headlines) {
        out += "Titre extrait : " + headline.headline + "\n";
        out += "Lien extrait : " + headline.link + " -> " + headline.completedLink + "\n";
    }
    // With 5 headlines asked for and 3 found, this line says "3 sur 5 demandés"; with 5 or more
    // found it is left out.
    if (suggestion.headlines.size() < asked)
        out +=
            "Titres suggérés : " + std::to_string(suggestion.headlines.size()) + " sur " +
            std::to_string(asked) +
            " demandés (la liste de la page s'arrête là, ou le titre suivant ne se laisse pas extraire).\n";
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
        auto headlines = nlohmann::json::array();
        for (const auto& headline : suggestion.headlines)
            headlines.push_back({{"headline", headline.headline},
                                 {"link", headline.link},
                                 {"completed", headline.completedLink}});
        json["headlines"] = std::move(headlines);
    }
    return json.dump(2) + "\n";
}

// True with nothing to repair, whatever write says. Otherwise each repair needs a suggestion and a
// requested write must have succeeded: two repairs with one found give false even when written is
// true.
bool RepairReport::Mended() const {
    const bool found =
        std::ranges::all_of(repairs, [](const EntryRepair& repair) { return repair.suggestion.found; });
    return repairs.empty() || (found && (!write || written));
}

RepairReport CheckRepairs(const std::filesystem::path& folder, const SearchScript& script, HttpPort& http,
                          bool write) {
    // Ascending, since CheckScript returns its reports in script order. Title entries alone can
    // have failed set.
    std::vector<std::size_t> broken;
    for (const auto& entry : CheckScript(script, http))
        if (entry.failed) broken.push_back(entry.index);
    RepairReport report{
        .repairs = SuggestRepairs(http, script, broken), .write = write, .written = false, .error = {}};
    const auto changes = RepairChanges(script, report.repairs);
    // A dry run and a run with no changes both stop here with written false and error empty; the
    // write flag kept in the report tells them apart.
    if (!write || changes.empty()) return report;
    if (const auto rewritten = RewriteMarkers(folder, changes); rewritten)
        report.written = true;
    else
        report.error = rewritten.error().message;
    return report;
}

// script must be the one given to CheckRepairs, because titleIndex looks up the caption in it.
std::string FormatRepairText(const SearchScript& script, const RepairReport& report) {
    if (report.repairs.empty()) return "Aucune page en échec : rien à réparer.\n";
    std::string out;
    for (const auto& repair : report.repairs) {
        const Suggestion& suggestion = repair.suggestion;
        out += "#" + std::to_string(repair.titleIndex) + " title: " + script[repair.titleIndex].caption +
               " (" + repair.page + ")";
        if (!suggestion.found) {
            out += " -> aucune réparation : " + suggestion.reason + "\n";
            continue;
        }
        out += "\n";
        for (const auto& marker : suggestion.titleMarkers)
            out += std::string("    ") + MarkerKey(marker) + "=" + marker.text + "\n";
        out += "    Titre extrait : " + suggestion.headline + "\n";
        // A repair may come without a link entry. Its link markers are then left out, but the
        // extracted link is still printed below.
        if (repair.linkIndex) {
            out += "  #" + std::to_string(*repair.linkIndex) + " link:\n";
            for (const auto& marker : suggestion.linkMarkers)
                out += std::string("    ") + MarkerKey(marker) + "=" + marker.text + "\n";
        }
        out += "    Lien extrait : " + suggestion.completedLink + "\n";
    }
    // A requested write that had no changes to make prints none of these lines: written is false
    // and error is empty.
    if (!report.write)
        out += "Rien n'est écrit : --write écrit les marqueurs trouvés.\n";
    else if (report.written)
        out += "Les marqueurs trouvés sont écrits.\n";
    else if (!report.error.empty())
        out += report.error + "\n";
    return out;
}

std::string FormatRepairJson(const SearchScript& script, const RepairReport& report) {
    auto repairs = nlohmann::json::array();
    for (const auto& repair : report.repairs) {
        const Suggestion& suggestion = repair.suggestion;
        nlohmann::json json = {{"index", repair.titleIndex},
                               {"page", repair.page},
                               {"caption", script[repair.titleIndex].caption},
                               {"found", suggestion.found}};
        if (!suggestion.found) {
            json["reason"] = suggestion.reason;
        } else {
            json["title"] = {{"markers", Markers(suggestion.titleMarkers)},
                             {"headline", suggestion.headline}};
            // index is null, not absent, when the repair has no link entry. Both branches are
            // wrapped in json because a conditional needs one common type.
            json["link"] = {
                {"index", repair.linkIndex ? nlohmann::json(*repair.linkIndex) : nlohmann::json()},
                {"markers", Markers(suggestion.linkMarkers)},
                {"completed", suggestion.completedLink}};
        }
        repairs.push_back(std::move(json));
    }
    nlohmann::json json = {{"repairs", std::move(repairs)}, {"written", report.written}};
    if (!report.error.empty()) json["error"] = report.error;
    return json.dump(2) + "\n";
}

// Feed items win over the page's own headlines; an empty feed list falls back to the page. The
// returned reference points into this object and must not outlive it.
const std::vector<PageHeadline>& HeadlinesCheck::Listed() const {
    return report.feedItems.empty() ? report.page.headlines : report.feedItems;
}

// The fetch gets the address as passed in; only the url kept for display goes through
// ShownAddress.
HeadlinesCheck ListHeadlinesOfPage(HttpPort& http, const std::string& address) {
    return {ShownAddress(SuggestionPageUrl({address, "", ""}), AddressPart::Whole),
            HeadlinesFromPage(http, address, AdvertisedFeed::Read)};
}

std::string FormatHeadlinesText(const HeadlinesCheck& check) {
    const HeadlinesReport& report = check.report;
    if (!report.read) return "Aucun titre pour " + check.url + " : " + report.reason + "\n";
    std::string out;
    // The heading tests feedItems just as Listed does, so it matches the list printed under it.
    if (!report.page.feed.empty())
        out += "La page annonce un fil : " + report.page.feed +
               (report.feedItems.empty() ? " (illisible ; voici les titres de la page)\n"
                                         : "\nSes articles :\n");
    else
        out += "Titres de " + check.url + " :\n";
    if (check.Listed().empty()) out += "(aucun)\n";
    std::size_t number = 0;
    for (const auto& headline : check.Listed())
        out += std::to_string(++number) + ". " + headline.text + "\n   " + headline.link + "\n";
    return out;
}

std::string FormatHeadlinesJson(const HeadlinesCheck& check) {
    const HeadlinesReport& report = check.report;
    nlohmann::json json = {{"address", check.url}};
    // An unread page gives just address and reason: feed and headlines are absent, not empty.
    if (!report.read) {
        json["reason"] = report.reason;
        return json.dump(2) + "\n";
    }
    // null when the page advertises no feed. When a feed is named but gave no items, the headlines
    // below are the page's own.
    json["feed"] = report.page.feed.empty() ? nlohmann::json(nullptr) : nlohmann::json(report.page.feed);
    auto headlines = nlohmann::json::array();
    for (const auto& headline : check.Listed())
        headlines.push_back({{"text", headline.text}, {"link", headline.link}});
    json["headlines"] = std::move(headlines);
    return json.dump(2) + "\n";
}

} // namespace zorvel::check
