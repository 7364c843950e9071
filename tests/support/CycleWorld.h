#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "history/ArchiveText.h"
#include "history/DiskArchive.h"
#include "history/HistoryList.h"
#include "history/RowDate.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval/CycleShell.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/HeadlineSink.h"
#include "retrieval/TrayLamp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zorvel::test {

// One fetch cycle with all it touches, over the fake platform: the script, the shell's guards,
// the history window, and in place of the application the shell, sink, service host and lamp
// view around the cycle, each keeping what it was given. A new headline is handed on as the application
// hands it on; its archive line is kept in `archive`, and written to disk too once `UseArchive`
// has been called.
class CycleWorld : public CycleShell, public HeadlineSink, public CheckInHost, public LampView {
public:
    CycleWorld() = default;
    CycleWorld(const CycleWorld&) = delete;
    CycleWorld& operator=(const CycleWorld&) = delete;

    // A new cycle over the script, asking `http`; the one before is dropped.
    FetchCycle& Cycle(HttpPort& http, bool sideBySide = true) {
        current.emplace(shell, script, http, *this, lamp, *this, *this);
        current->SetSideBySide(sideBySide);
        return *current;
    }
    const HeadlineBoard& Board() const { return current->Board(); }
    const CycleState& State() const { return current->State(); }
    // The tray states as numbers, for a short expectation.
    std::vector<int> TrayNumbers() const {
        std::vector<int> numbers;
        for (auto state : tray)
            numbers.push_back(static_cast<int>(state));
        return numbers;
    }

    // New headlines also go to the archive in `folder`, their pages saved with `pageHttp` when the
    // settings archive pages.
    void UseArchive(const std::filesystem::path& folder, HttpPort& pageHttp) {
        disk.emplace(folder, platform, shell, pageHttp, settings);
    }

    void ProcessMessages() override { platform.ProcessMessages(); }
    void ShowLamp(TrayState state) override { tray.push_back(state); }

    void PageRead(std::size_t index, const PageOutcome& outcome) override {
        reads.push_back(std::to_string(index) +
                        (outcome.ok ? " ok " + std::to_string(outcome.size) : " failed"));
    }
    bool IsNew(const NewHeadline& headline) override {
        reads.push_back(std::to_string(headline.linkIndex) + " " + headline.link);
        return history.Rows().IsNewHeadline(headline.text, headline.link);
    }
    // As the band's own hand-off: an archive file that cannot be written ends the cycle there.
    static void EndHereUnless(const Result<Done, FileError>& archived) {
        if (!archived) throw std::system_error(archived.error().code, archived.error().path.string());
    }
    void Take(const NewHeadline& headline) override {
        const std::string date = RowDateText(platform);
        const auto row = history.InsertAtTop(date, headline.text);
        if (disk) EndHereUnless(disk->SavePageToDisk(headline.link, headline.text, headline.page));
        if (shell.closing) return;
        if (onWakeUp) onWakeUp();
        platform.ProcessMessages();
        if (shell.closing) return;
        history.AttachLink(row, headline.link);
        archive.push_back(headline.link + " " + date + "-" + headline.text);
        if (disk && settings.ArchivesTitlesOnly())
            EndHereUnless(disk->AppendArchiveLine(ArchiveLine(headline.link, date + "-" + headline.text)));
    }

    std::string CheckInUrl() const override { return checkInUrl; }
    void HandleServiceReply(const std::string& reply) override { replies.push_back(reply); }

    ShellState shell;
    SearchScript script;
    Settings settings;
    FakePlatform platform;
    FakeHistoryView view;
    std::vector<std::string> opened;
    HistoryList history{view, [this](const std::string& link) { opened.push_back(link); }, [](Point) {}};
    std::optional<DiskArchive> disk;
    // Runs where the application wakes the band, before the new row gets its link.
    std::function<void()> onWakeUp;
    std::string checkInUrl;

    std::vector<TrayState> tray;
    TrayLamp lamp{*this};
    // In the order the cycle read them: "index ok size" or "index failed" for each page entry,
    // "index link" for each changed headline's completed link (the index of its link entry).
    std::vector<std::string> reads;
    // "link date-caption headline" for each new headline.
    std::vector<std::string> archive;
    std::vector<std::string> replies;
    // The cycle Cycle made last.
    std::optional<FetchCycle> current;
};

} // namespace zorvel::test
