/*
 * Runs a script through one fetch cycle and reports, entry by entry, what it gave. CheckScript
 * plugs a CheckSink into the cycle; during the run the sink fills in page outcomes and completed
 * links by script index and keeps the page texts. A second pass in script order then adds the
 * values from the board and looks for missing markers in the kept texts. The sink has to be given
 * the board before the cycle runs. The formatters work from the finished reports alone.
 */
#include "ScriptCheck.h"

#include "base/Cp1252.h"
#include "base/ShellState.h"
#include "display/ClickLink.h"
#include "http/PageAddresses.h"
#include "http/ShownAddress.h"
#include "pagetext/TextExtraction.h"
#include "retrieval/FetchCycle.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

// What the check keeps of a cycle: each page's outcome and text, and each completed link. It
// touches no history and no service host: no headline is new to it, so none is handed on.
class CheckSink : public HeadlineSink, public CycleShell, public CheckInHost, public LampView {
public:
    // Both references are kept, so script and reports must outlive the sink. reports must already
    // hold one element per script entry, because PageRead and IsNew write by index and never grow
    // it.
    CheckSink(const SearchScript& script, std::vector<EntryReport>& reports)
        : script_(script), reports_(reports), pageTexts_(script.size()) {}

    void PageRead(std::size_t index, const PageOutcome& outcome) override {
        auto& report = reports_[index];
        report.ok = outcome.ok;
        report.status = outcome.status;
        report.size = outcome.size;
        report.error = outcome.error;
        pageTexts_[index] = outcome.pageText;
    }
    // The work here is the side effect: the link is recorded, and the answer is false whatever the
    // headline. board_ is dereferenced, so Watch has to come before the cycle runs.
    bool IsNew(const NewHeadline& headline) override {
        // The link a click would open, whatever libcurl makes of it; from the link entry itself,
        // the first link entry from there on is its own.
        const auto opened = HeadlineLink(script_, *board_, static_cast<int>(headline.linkIndex));
        // An empty address leaves completedLink unset; the text then shows no arrow and the JSON
        // an empty link.
        if (!opened.empty())
            reports_[headline.linkIndex].completedLink = ShownAddress(opened, AddressPart::Written);
        return false;
    }
    void Take(const NewHeadline&) override {}
    void ProcessMessages() override {}
    void ShowLamp(TrayState) override {}
    std::string CheckInUrl() const override { return {}; }
    void HandleServiceReply(const std::string&) override {}

    // The board comes from the cycle, whose constructor already needs the sink, so it can only be
    // handed over afterwards.
    void Watch(const HeadlineBoard& board) { board_ = &board; }
    const std::string& PageText(std::size_t index) const { return pageTexts_[index]; }

private:
    const SearchScript& script_;
    std::vector<EntryReport>& reports_;
    std::vector<std::string> pageTexts_;
    const HeadlineBoard* board_ = nullptr;
};

const char* TypeName(int searchType) {
    switch (searchType) {
    case TitleEntry:
        return "title";
    case LinkEntry:
        return "link";
    case PageEntry:
        return "page";
    default:
        return "other";
    }
}

} // namespace

std::vector<EntryReport> CheckScript(const SearchScript& script, HttpPort& http) {
    std::vector<EntryReport> reports(script.size());
    for (std::size_t i = 0; i < script.size(); ++i)
        reports[i].index = i;

    const ShellState shell;
    CheckSink sink(script, reports);
    TrayLamp lamp(sink);
    FetchCycle cycle(shell, script, http, sink, lamp, sink, sink);
    sink.Watch(cycle.Board());
    cycle.Run();
    const auto& board = cycle.Board();

    std::string_view page; // the text the entries below a page entry worked on
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& entry = script[i];
        auto& report = reports[i];
        report.searchType = entry.searchType;
        if (entry.searchType == PageEntry) {
            report.url = ShownAddress(PageUrl(entry.value), AddressPart::Whole);
            // The view refers to the string stored in the sink, which outlives this loop. Each
            // page entry replaces it, even when its own text is empty.
            page = sink.PageText(i);
        } else if (entry.searchType == TitleEntry || entry.searchType == LinkEntry) {
            report.caption = entry.caption;
            report.value = board.At(i).text;
            report.changed = board.At(i).changed;
            // CheckRepairs picks its entries by this flag, so a link entry keeps false even when
            // the board marks it failed.
            report.failed = entry.searchType == TitleEntry && board.At(i).failed;
            // With no text, as before the first page entry, the search is skipped, so an unread
            // page is not reported as a missing marker.
            if (!page.empty()) report.missingMarker = FirstMissingMarker(entry, page);
            if (report.missingMarker)
                report.missingMarkerText = (*entry.searchItems)[*report.missingMarker].text;
        }
    }
    return reports;
}

std::string FormatText(const std::vector<EntryReport>& reports) {
    std::string out;
    for (const auto& report : reports) {
        out += "#" + std::to_string(report.index) + " " + TypeName(report.searchType) + ": ";
        if (report.searchType == PageEntry) {
            out += report.url + " -> ";
            out += report.ok ? "HTTP " + std::to_string(report.status) + ", " + std::to_string(report.size) +
                                   " octets"
                             : "échec : " + report.error;
        } else if (report.searchType == TitleEntry) {
            out += report.caption + " " + report.value + (report.changed ? " (nouveau)" : " (inchangé)");
        } else if (report.searchType == LinkEntry) {
            out += report.value;
            if (report.completedLink) out += " -> " + *report.completedLink;
        }
        // Markers count from 1 here and from 0 in the JSON: missingMarker 0 prints as "marqueur
        // 1".
        if (report.missingMarker)
            out += "\n    marqueur " + std::to_string(*report.missingMarker + 1) +
                   " introuvable : " + report.missingMarkerText;
        out += "\n";
    }
    return out;
}

std::string FormatJson(const std::vector<EntryReport>& reports) {
    // ordered_json keeps the keys in the order they are added; plain json would sort them by name.
    auto entries = nlohmann::ordered_json::array();
    for (const auto& report : reports) {
        nlohmann::ordered_json entry = {{"index", report.index}, {"type", TypeName(report.searchType)}};
        if (report.searchType == PageEntry) {
            entry["url"] = report.url;
            entry["ok"] = report.ok;
            entry["status"] = report.status;
            entry["size"] = report.size;
            entry["error"] = report.error;
        } else if (report.searchType == TitleEntry) {
            entry["caption"] = report.caption;
            entry["value"] = report.value;
            entry["changed"] = report.changed;
            // Written only when true, so a reader must take an absent key as false.
            if (report.failed) entry["failed"] = true;
        } else if (report.searchType == LinkEntry) {
            entry["value"] = report.value;
            entry["link"] = report.completedLink.value_or("");
        }
        if (report.missingMarker) {
            entry["missingMarker"] = *report.missingMarker;
            entry["missingMarkerText"] = report.missingMarkerText;
        }
        entries.push_back(std::move(entry));
    }
    return entries.dump(2) + "\n";
}

} // namespace zorvel::check
