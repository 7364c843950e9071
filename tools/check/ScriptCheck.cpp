/*
 * Runs a search script through one real fetch cycle and turns what happened into a report per
 * entry, printable as text or JSON. CheckScript collects page results and completed links through
 * the cycle's hooks while it runs, then walks the script again to add the values left on the board
 * and to look for markers absent from the page. Reports, page texts, board and script share the
 * same index. The two formatters only read the finished reports.
 */
#include "ScriptCheck.h"

#include "base/Cp1252.h"
#include "base/ShellState.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/ShownAddress.h"
#include "retrieval/TextExtraction.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

// The check touches no history: every headline it finds is new, and none is kept.
class NoHistory : public HistoryPort {
public:
    bool IsNewHeadline(std::string_view, std::string_view) const override { return true; }
    RowId InsertAtTop(std::string, std::string) override { return 0; }
    bool AttachLink(RowId, std::string) override { return false; }
};

// These words appear in both outputs, as in "#1 title:" and the JSON "type" field, so programs
// that read the JSON depend on them. An entry type not listed here is still reported, as "other",
// with no details after it.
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
    // Both vectors get their full size here and are not resized later, so the hooks can write by
    // index and the string_view used further down stays valid.
    std::vector<EntryReport> reports(script.size());
    std::vector<std::string> pageTexts(script.size());
    for (std::size_t i = 0; i < script.size(); ++i)
        reports[i].index = i;

    const ShellState shell;
    NoHistory history;
    // The hooks are passed to the cycle's constructor, but the board belongs to the cycle. The
    // link hook therefore captures this pointer by reference and finds it filled in by the time
    // the cycle runs.
    const HeadlineBoard* board = nullptr;
    FetchCycleHooks hooks;
    hooks.PageDone = [&](std::size_t index, const PageOutcome& outcome) {
        auto& report = reports[index];
        report.ok = outcome.ok;
        report.status = outcome.status;
        report.size = outcome.size;
        report.error = outcome.error;
        // The text is kept because the marker search happens after the cycle, when the entries are
        // gone through a second time.
        pageTexts[index] = outcome.pageText;
    };
    // The link passed by the cycle is ignored; ShownLink works from the board's text to give the
    // form meant for display. If this hook is not called for an entry, completedLink stays empty
    // and the text report leaves out the arrow.
    hooks.LinkCompleted = [&](std::size_t index, const std::string&) {
        reports[index].completedLink = ShownLink(script, index, board->At(index).Text);
    };
    FetchCycle cycle(shell, script, history, http, hooks);
    // Must be set before Run, because the link hook dereferences it.
    board = &cycle.Board();
    cycle.Run();

    std::string_view page; // the text the entries below a page entry worked on
    // An entry belongs to the nearest page entry above it. With page, title, link, page, title at
    // 0 to 4, entries 1 and 2 are checked against the text of page 0, and entry 4 against that of
    // page 3.
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& entry = script[i];
        auto& report = reports[i];
        report.searchType = entry.SearchType;
        if (entry.SearchType == PageEntry) {
            report.url = ShownAddress(PageUrl(entry.Value), AddressPart::Whole);
            page = pageTexts[i];
        } else if (entry.SearchType == TitleEntry || entry.SearchType == LinkEntry) {
            report.caption = entry.Caption;
            report.value = board->At(i).Text;
            report.changed = board->At(i).Changed;
            // No text means there was no page entry yet or the page gave nothing. Searching it
            // would report a missing marker for every entry below, hiding the real cause, so the
            // check is skipped.
            if (!page.empty()) report.missingMarker = FirstMissingMarker(entry, page);
            if (report.missingMarker)
                report.missingMarkerText = (*entry.SearchItems)[*report.missingMarker].Text;
        }
    }
    return reports;
}

std::string FormatText(const std::vector<EntryReport>& reports) {
    std::string out;
    for (const auto& report : reports) {
        out += "#" + std::to_string(report.index) + " " + TypeName(report.searchType) + ": ";
        if (report.searchType == PageEntry) {
            out += Cp1252ToUtf8(report.url) + " -> ";
            out += report.ok ? "HTTP " + std::to_string(report.status) + ", " + std::to_string(report.size) +
                                   " octets"
                             : "échec : " + report.error;
        } else if (report.searchType == TitleEntry) {
            out += Cp1252ToUtf8(report.caption + " " + report.value) +
                   (report.changed ? " (nouveau)" : " (inchangé)");
        } else if (report.searchType == LinkEntry) {
            out += Cp1252ToUtf8(report.value);
            if (report.completedLink) out += " -> " + Cp1252ToUtf8(*report.completedLink);
        }
        // Markers are counted from 1 for readers, while the JSON keeps the index from 0: a missing
        // first marker reads "marqueur 1" here and "missingMarker": 0 there.
        if (report.missingMarker)
            out += "\n    marqueur " + std::to_string(*report.missingMarker + 1) +
                   " introuvable : " + Cp1252ToUtf8(report.missingMarkerText);
        out += "\n";
    }
    return out;
}

std::string FormatJson(const std::vector<EntryReport>& reports) {
    // ordered_json keeps keys in the order they are added, so index and type come first in each
    // object. Starting from array() makes an empty script print [] instead of null.
    auto entries = nlohmann::ordered_json::array();
    for (const auto& report : reports) {
        nlohmann::ordered_json entry = {{"index", report.index}, {"type", TypeName(report.searchType)}};
        if (report.searchType == PageEntry) {
            entry["url"] = Cp1252ToUtf8(report.url);
            entry["ok"] = report.ok;
            entry["status"] = report.status;
            entry["size"] = report.size;
            entry["error"] = Cp1252ToUtf8(report.error);
        } else if (report.searchType == TitleEntry) {
            entry["caption"] = Cp1252ToUtf8(report.caption);
            entry["value"] = Cp1252ToUtf8(report.value);
            entry["changed"] = report.changed;
        } else if (report.searchType == LinkEntry) {
            entry["value"] = Cp1252ToUtf8(report.value);
            // The "link" key is present for every link entry, with an empty string when no link
            // was completed. A missing marker, in contrast, adds its keys only when there is one.
            entry["link"] = Cp1252ToUtf8(report.completedLink.value_or(""));
        }
        if (report.missingMarker) {
            entry["missingMarker"] = *report.missingMarker;
            entry["missingMarkerText"] = Cp1252ToUtf8(report.missingMarkerText);
        }
        entries.push_back(std::move(entry));
    }
    // dump throws on a string that is not valid UTF-8, which is why the Windows-1252 texts are
    // converted before they are stored.
    return entries.dump(2) + "\n";
}

} // namespace zorvel::check
