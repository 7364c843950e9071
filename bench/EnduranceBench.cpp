// The band's own code over many fetch cycles with the real HTTP client against local pages:
// first with pages that never change, then with one headline changing every cycle. Prints the
// growth of the process's memory per 1,000 cycles, beside what 1,000 new history rows need.
#include "LocalSites.h"
#include "app/Application.h"
#include "history/HistoryList.h"
#include "http/HttpClient.h"
#include "platform/fake/FakePlatform.h"
#include "support/TempFolder.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace zorvel {
namespace {

constexpr int kCycles = 10'000;
constexpr int kStep = 1'000;
constexpr int kPages = 4;

std::atomic<int> changingHeadline{0}; // 0: pages never change

std::string Page(int n) {
    const int changing = changingHeadline.load();
    const std::string headline = n == 0 && changing > 0
                                     ? "Le titre qui change, version " + std::to_string(changing)
                                     : "Titre fixe " + std::to_string(n);
    return "<html><body><h2 class=\"une\">" + headline + "</h2><a href='/article/" + std::to_string(n) + "-" +
           std::to_string(changing) + ".html'>suite</a></body></html>";
}

std::string Script(const bench::LocalSites& sites) {
    std::string script;
    for (int n = 0; n < kPages; ++n)
        script += "SEARCHTYPE=2\r\nSEARCHURL=" + sites.Address(n) + "\r\nSEARCHTYPE=0\r\nCAPTION=Page " +
                  std::to_string(n) +
                  "\r\nSEARCHITEM=<h2 class=\"une\">\r\nSEARCHITEMEND=</h2>\r\n"
                  "SEARCHTYPE=1\r\nSEARCHITEM=</h2>\r\nSEARCHITEM=href='/\r\nSEARCHITEMEND='\r\n";
    return script;
}

struct Memory {
    long residentKiB = 0; // what the system gives the process
    long heapBytes = 0;   // what the program holds of the heap
};

Memory Now() {
    Memory memory;
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    memory.residentKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
    // Large blocks are mapped apart from the heap; both are the program's.
    const auto heap = mallinfo2();
    memory.heapBytes = static_cast<long>(heap.uordblks + heap.hblkhd);
    return memory;
}

// Heap bytes one history row takes: its date, its headline, its link record, its place in the
// index of known headlines and its line in the list, as the hand-off makes them. Measured over
// the rows the changing cycles add after their first 1,000 (the band starts them with one row a
// page), so that the lists grow past the same sizes.
double RowBytes() {
    FakeHistoryView view;
    HistoryList history(
        view, [](const std::string&) {}, [](Point) {});
    auto addRow = [&history](int n) {
        const auto id = history.InsertAtTop("15/12/2026 09:30:05",
                                            "Page 0 Le titre qui change, version " + std::to_string(n));
        history.AttachLink(id, "http://127.0.0.1:40000/article/0-" + std::to_string(n) + ".html");
    };
    int n = 0;
    while (n < kPages + kStep)
        addRow(++n);
    const auto before = Now();
    while (n < kPages + kCycles)
        addRow(++n);
    return static_cast<double>(Now().heapBytes - before.heapBytes) / (kCycles - kStep);
}

// Runs the cycles, printing the growth of each 1,000 after the first; returns the heap growth
// per 1,000 cycles over the last 9,000.
double RunCycles(Application& band, FakePlatform& platform, const char* what, bool changing,
                 double rowBytes) {
    std::printf("\n%s: growth per %d cycles\n", what, kStep);
    std::printf("  cycles   resident KiB   heap bytes   heap less the rows\n");
    Memory start{}, previous{};
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        if (changing) changingHeadline = changingHeadline + 1;
        band.RunFetchCycle();
        // The fake platform records every call for the tests; a real one keeps none of them.
        platform.trace.clear();
        platform.tray.calls.clear();
        if (cycle % kStep != 0) continue;
        const auto now = Now();
        if (cycle == kStep) {
            start = now;
        } else {
            const long heap = now.heapBytes - previous.heapBytes;
            std::printf("  %6d   %+12ld   %+10ld   %+10.0f\n", cycle, now.residentKiB - previous.residentKiB,
                        heap, static_cast<double>(heap) - (changing ? rowBytes * kStep : 0));
        }
        previous = now;
    }
    const double perStep =
        static_cast<double>(previous.heapBytes - start.heapBytes) * kStep / (kCycles - kStep);
    std::printf(
        "  mean over the last %d cycles: heap %+.0f bytes per %d cycles, %+.0f less the rows; resident "
        "%+.0f KiB\n",
        kCycles - kStep, perStep, kStep, perStep - (changing ? rowBytes * kStep : 0),
        static_cast<double>(previous.residentKiB - start.residentKiB) * kStep / (kCycles - kStep));
    return perStep;
}

} // namespace
} // namespace zorvel

int main() {
    using namespace zorvel;
    const double rowBytes = RowBytes();
    std::printf("One history row (date, headline, link record, line in the list): %.0f heap bytes\n",
                rowBytes);

    bench::LocalSites sites(2, std::chrono::milliseconds(0), Page);
    test::TempFolder folder;
    folder.Write("Zorvel.ini", Script(sites));
    FakePlatform platform;
    // Wired as the program wires them.
    TransferGroup transfers([&platform] { platform.ProcessMessages(); });
    HttpClient pageHttp(transfers, kFetchUserAgent);
    HttpClient archiveHttp(transfers, kPageSaveUserAgent);
    Application band(platform, folder.Path(), {pageHttp, archiveHttp, pageHttp});
    if (!band.Start()) return 1;

    RunCycles(band, platform, "Pages that never change", false, rowBytes);
    RunCycles(band, platform, "One headline changing every cycle", true, rowBytes);
    return 0;
}
