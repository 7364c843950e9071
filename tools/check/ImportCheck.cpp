/*
 * Renders a finished import report as French text for a reader or as one JSON object for a
 * program. Both formatters go through the report in the same order: the fragment, the imported
 * feeds, the failed ones, then the outcome of the write. They share ShownItems, which pairs each
 * item of a feed with its completed link, so both forms give the same links.
 */
#include "ImportCheck.h"

#include "base/Cp1252.h"
#include "http/ShownAddress.h"

#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

// Lines of the text output end with a bare \n, so any \r in the fragment is dropped: "a\r\nb"
// becomes "a\nb". The JSON form keeps the fragment as it is.
std::string WithoutCarriageReturns(const std::string& cp1252) {
    std::string out;
    for (const char c : cp1252)
        if (c != '\r') out += c;
    return out;
}

// Each item's link as written and as a click on the band opens it.
struct ShownItem {
    std::string headline;
    std::string link;
    std::string completed;
};

// Item i goes with entry 2 + 2 * i of the feed's entries: item 0 with entry 2, item 1 with entry
// 4. A change to the layout of the entries must change this formula too.
std::vector<ShownItem> ShownItems(const FeedEntries& entries) {
    std::vector<ShownItem> shown;
    for (std::size_t i = 0; i < entries.items.size(); ++i)
        shown.push_back({entries.items[i].headline, entries.items[i].link,
                         ShownLink(entries.entries, 2 + 2 * i, entries.items[i].link)});
    return shown;
}

} // namespace

std::string FormatImportText(const ImportReport& report) {
    std::string out;
    if (!report.fragment.entries.empty())
        out += "; À ajouter à monzorvel.ini :\n" + WithoutCarriageReturns(report.fragment.fragment) + "\n";
    for (const auto& feed : report.import.imported) {
        out += ShownFeed(feed.feed) + " :\n";
        for (const auto& item : ShownItems(feed.entries))
            out += "  Titre extrait : " + item.headline + "\n  Lien extrait : " + item.link + " -> " +
                   item.completed + "\n";
    }
    if (!report.import.failed.empty()) out += "Flux non importés :\n";
    for (const auto& failed : report.import.failed)
        out += "  " + ShownFeed(failed.feed) + " : " + failed.reason + "\n";
    // Unset prints nothing, set but empty prints the success line, and other text is printed as
    // the reason.
    if (report.writeFailure)
        out += report.writeFailure->empty() ? "Les entrées sont ajoutées à monzorvel.ini.\n"
                                            : *report.writeFailure + "\n";
    return out;
}

std::string FormatImportJson(const ImportReport& report) {
    const auto feedJson = [](const OpmlFeed& feed) {
        return nlohmann::json{{"caption", feed.caption},
                              {"url", ShownAddress(feed.address, AddressPart::Whole)}};
    };
    nlohmann::json json = {{"fragment", report.fragment.fragment},
                           {"imported", nlohmann::json::array()},
                           {"failed", nlohmann::json::array()}};
    for (const auto& feed : report.import.imported) {
        auto shown = feedJson(feed.feed);
        shown["headlines"] = nlohmann::json::array();
        for (const auto& item : ShownItems(feed.entries))
            shown["headlines"].push_back(
                {{"headline", item.headline}, {"link", item.link}, {"completed", item.completed}});
        json["imported"].push_back(shown);
    }
    for (const auto& failed : report.import.failed) {
        auto shown = feedJson(failed.feed);
        shown["reason"] = failed.reason;
        json["failed"].push_back(shown);
    }
    // Without a write request the key is absent, which a program can tell from false.
    if (report.writeFailure) {
        json["written"] = report.writeFailure->empty();
        if (!report.writeFailure->empty()) json["writeFailure"] = *report.writeFailure;
    }
    return json.dump(2) + "\n";
}

} // namespace zorvel::check
