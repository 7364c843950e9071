// Text extraction against its references: a headline cut from a large page should cost about
// one search through the page, the clean-up and the entity decoding of a large text a small
// multiple of it, and the novelty test should stay flat however long the history grows.
#include "history/HistoryRows.h"
#include "pagetext/BandEntities.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/TextExtraction.h"
#include "support/HistoryScan.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace zorvel {
namespace {

constexpr std::size_t kMiB = 1 << 20;
constexpr std::string_view kTitleMarker = "<h1 class=\"une\">";
constexpr std::size_t kHistoryRows = 100'000;

// A news index of 1 MiB: a long list of links, then the front-page headline near the end.
const std::string& Page() {
    static const std::string page = [] {
        std::string text;
        for (int n = 0; text.size() < kMiB - 1024; ++n)
            text += "<li class=\"item\"><a href=\"/news/" + std::to_string(n) +
                    ".html\">Le conseil municipal vote le budget des travaux</a></li>\r\n";
        text += std::string(kTitleMarker) +
                "Le gouvernement pr&eacute;sente son budget &amp; ses priorit&eacute;s</h1>\r\n";
        while (text.size() < kMiB)
            text += "<p>Pied de page</p>\r\n";
        return text;
    }();
    return page;
}

// 1 MiB of headline text with 1,000 entities taken from the whole table, some tags and breaks.
const std::string& EntityText() {
    static const std::string text = [] {
        const std::string filler(1024 - 48, 'x');
        std::string out;
        for (std::size_t n = 0; n < 1000; ++n) {
            out += "Les ";
            out += kBandEntities[n % kBandEntities.size()].entity;
            out += n % 5 == 0 ? " <b>mots</b>\r\n" : " des mots\r\n";
            out += filler.substr(0, kMiB / 1000 - 30);
        }
        out.resize(kMiB, ' ');
        return out;
    }();
    return text;
}

// 1 MiB of markup with no text between its tags, and a headline at the very end: the clean-up
// has to walk through every tag.
const std::string& MarkupText() {
    static const std::string text = [] {
        std::string out;
        for (int n = 0; out.size() < kMiB - 64; ++n)
            out += "<td class=\"c\"><img src=\"/i/" + std::to_string(n) + ".png\"></td>";
        out += "Fin &amp; suite";
        return out;
    }();
    return text;
}

void FindPass(benchmark::State& state, const std::string& text) {
    for (auto _ : state)
        benchmark::DoNotOptimize(std::string_view(text).find(kTitleMarker));
}

void BM_FindPassPage(benchmark::State& state) {
    FindPass(state, Page());
}
void BM_FindPassText(benchmark::State& state) {
    FindPass(state, EntityText());
}
void BM_FindPassMarkup(benchmark::State& state) {
    FindPass(state, MarkupText());
}

void BM_ExtractTitle(benchmark::State& state) {
    SearchEntry title;
    title.searchItems = std::vector<SearchMarker>{{std::string(kTitleMarker)}, {"</h1>", false, true}};
    for (auto _ : state) {
        ExtractTitle(title, Page());
        benchmark::DoNotOptimize(title.value.data());
    }
}

void BM_CleanUp(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CleanUpHeadline(EntityText()));
}

void BM_CleanUpMarkup(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CleanUpHeadline(MarkupText()));
}

// The clean-up reads no further than the headline's 140 characters; decoding the whole text
// shows what its entity decoding costs over a large text.
void BM_DecodeEntities(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeEntities(EntityText()));
}

const HistoryRows& LongHistory() {
    static const HistoryRows history = [] {
        HistoryRows rows;
        for (std::size_t n = 0; n < kHistoryRows; ++n)
            rows.AttachLink(
                rows.InsertAtTop("01/02/2024 10:00:00", "Une Titre num\xE9ro " + std::to_string(n)),
                "http://www.example.test/news/" + std::to_string(n) + ".html");
        return rows;
    }();
    return history;
}

// A headline the history does not hold, as every changed headline is tested: its caption and
// its text.
std::string NewTitle() {
    return "Une Titre in\xE9"
           "dit";
}
const std::string kNewLink = "http://www.example.test/news/new.html";

void BM_IsNewHeadline(benchmark::State& state) {
    const HistoryRows& history = LongHistory();
    const std::string title = NewTitle();
    for (auto _ : state)
        benchmark::DoNotOptimize(history.IsNewHeadline(title, kNewLink));
}

void BM_IsNewHeadlineScan(benchmark::State& state) {
    const HistoryRows& history = LongHistory();
    const std::string title = NewTitle();
    for (auto _ : state)
        benchmark::DoNotOptimize(test::IsNewHeadlineByScan(title, kNewLink, history));
}

BENCHMARK(BM_FindPassPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExtractTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPassText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeEntities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPassMarkup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanUpMarkup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsNewHeadline)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_IsNewHeadlineScan)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, in nanoseconds, for the comparisons at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

void PrintRatio(const RecordingReporter& reporter, const char* what, const char* subject,
                const char* reference, double limit) {
    const auto s = reporter.nanoseconds.find(subject);
    const auto r = reporter.nanoseconds.find(reference);
    if (s == reporter.nanoseconds.end() || r == reporter.nanoseconds.end()) return;
    const double ratio = s->second / r->second;
    std::printf("%-44s %10.3f us   find pass %8.1f us   %5.2fx (target <= %gx) %s\n", what, s->second / 1e3,
                r->second / 1e3, ratio, limit, ratio <= limit ? "ok" : "MISSED");
}

void PrintNovelty(const RecordingReporter& reporter) {
    const auto s = reporter.nanoseconds.find("BM_IsNewHeadline");
    const auto r = reporter.nanoseconds.find("BM_IsNewHeadlineScan");
    if (s == reporter.nanoseconds.end() || r == reporter.nanoseconds.end()) return;
    std::printf("%-44s %10.3f us   plain scan %7.1f us   (target <= 1 us) %s\n",
                "IsNewHeadline, 100,000 history rows", s->second / 1e3, r->second / 1e3,
                s->second <= 1000 ? "ok" : "MISSED");
}

} // namespace
} // namespace zorvel

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zorvel::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nFigures beside their references, measured in this run:\n");
    zorvel::PrintRatio(reporter, "ExtractTitle, 1 MiB page, markers near end", "BM_ExtractTitle",
                       "BM_FindPassPage", 3);
    zorvel::PrintRatio(reporter, "Clean-up, 1 MiB text, 1,000 entities", "BM_CleanUp", "BM_FindPassText", 15);
    zorvel::PrintRatio(reporter, "Clean-up, 1 MiB of tags, text at the end", "BM_CleanUpMarkup",
                       "BM_FindPassMarkup", 15);
    zorvel::PrintRatio(reporter, "DecodeEntities, whole 1 MiB text", "BM_DecodeEntities", "BM_FindPassText",
                       15);
    zorvel::PrintNovelty(reporter);
    benchmark::Shutdown();
    return 0;
}
