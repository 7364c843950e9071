#pragma once

#include "app/ApplicationTray.h"
#include "app/BandMenuWiring.h"
#include "app/FeedImporter.h"
#include "app/HeadlineNotice.h"
#include "app/PageAdder.h"
#include "app/PageRepairer.h"
#include "base/ShellState.h"
#include "config/BandMenu.h"
#include "config/Preferences.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/BandDisplay.h"
#include "history/DiskArchive.h"
#include "history/HistoryList.h"
#include "http/HttpPort.h"
#include "platform/FolderClaim.h"
#include "platform/Platform.h"
#include "retrieval/FetchCycle.h"
#include "service/ServiceChannel.h"

#include <filesystem>
#include <memory>

namespace zorvel {

// The HTTP clients, one for each kind of request that may wait while another does.
struct HttpClients {
    HttpPort& pages;      // the pages and the service host
    HttpPort& archive;    // the saved copies of linked pages
    HttpPort& suggestion; // the page named in "Ajouter une page…", the feeds of an import
};

// The program's shell: owns the search script, the settings, the band and its four timers,
// wires the subsystems together, runs the start-up in its fixed order and the one-shot
// shutdown. Its own state is the shell's guards. To the fetch cycle it is the sink of new
// headlines, the shell that runs window messages, and the service host.
class Application : private HeadlineSink,
                    private CycleShell,
                    private CheckInHost,
                    private BandShell,
                    private TrayCommands,
                    private ApplicationEvents {
public:
    Application(Platform& platform, std::filesystem::path workingFolder, HttpClients http);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The whole start-up, the first fetch cycle included. False when the program must end
    // at once (no search entry, or a script that cannot be read): the message has been shown.
    // Without a search entry the message offers to add a page; the band then starts once one
    // is added, and true is returned meanwhile.
    bool Start();
    // The status the process ends with once its message loop has: 1 when the page offered at
    // the start was not added, as when the start-up ends at its message.
    int ExitStatus() const { return startAbandoned_ ? 1 : 0; }

    // Holds the working folder for this band (ApplicationDesktop.cpp); false when a band already
    // runs there, which has been asked to show itself. A later start there shows and wakes this
    // band.
    bool ClaimFolder(FolderClaim& claim);

    // The one-shot shutdown; later calls do nothing. The two ways out below run it.
    void ShutDown();
    // "&Quitter" in either popup menu, or the window system closing the band: the shutdown,
    // then the program ends its process itself.
    void Quit() override;
    // The session ends: the shutdown only, since the platform ends the process.
    void ShutDownAtSessionEnd();

    // A fetch cycle now, unless one or the script download runs; from `first` on, a cycle of
    // the entries just added only.
    void RunFetchCycle(std::size_t first = 0);
    void RefreshTimerTick();

    // Opens the band's popup menu at a point of the screen: the band's right click.
    void PopupBandMenu(Point at) override;

    // The band's window (ApplicationBand.cpp).
    // Shows the band; showing a hidden band raises its show event.
    void ShowBand() override;
    // "&Cacher la fenêtre", "&Minimiser": the band hidden; the tray icon stays, the way back.
    void HideBand() override;
    // "&Afficher la fenêtre": the band shown and woken.
    void ShowAndWakeBand() override;
    ApplicationTray& Tray() { return tray_; }
    const TrayLamp& Lamp() const { return lamp_; }

    const ShellState& Shell() const { return shell_; }
    const zorvel::Settings& Settings() const { return settings_; }
    const FetchCycle& Cycle() const { return cycle_; }
    const ServiceChannel& Service() const { return service_; }
    const BandMenu& Menu() const { return *menu_; }
    BandMenu& Menu() { return *menu_; }
    const SearchScript& Script() const { return script_; }
    const BandState& Band() const { return band_; }
    HistoryList& History() { return history_; }
    BandDisplay& Display() { return *display_; }

private:
    void CreateTimers();
    // The start-up once the script has entries.
    void StartBand();
    void BandShown();
    void UpdateBand() { platform_.UpdateBand(band_); }
    // The fetch cycle's roles (ApplicationCycle.cpp).
    void PageRead(std::size_t index, const PageOutcome& outcome) override;
    bool IsNew(const NewHeadline& headline) override;
    void Take(const NewHeadline& headline) override;
    void ProcessMessages() override;
    std::string CheckInUrl() const override;
    void HandleServiceReply(const std::string& reply) override;
    // The desktop's ways out.
    void EndOfSession() override { ShutDownAtSessionEnd(); }
    void CloseRequested() override { Quit(); }
    void ScreensChanged() override;
    // Whether the headlines of a cycle that has just ended go to the desktop's notices.
    bool NoticeWanted() const;

    // The band's menu and the preferences (ApplicationMenu.cpp).
    friend class BandMenuWiring;
    void CreateBandMenu();
    void ReadPreferencesAtStart();
    void WritePreferencesAtEnd();

    // The band's window (ApplicationBand.cpp).
    // The logo's double click.
    void OpenHomePage() override;
    void LinkNotOpened() override;
    void AlwaysOnTopChanged();
    // The tray's commands that are not the band's own.
    void ShowHelp() override { menu_->Help(); }
    void RefreshNow() override { RunFetchCycle(); }
    // "Réparer les pages…", from either menu or the notice of a page that failed.
    void RepairPages() override { pageRepairer_.OpenDialog(); }
    void ShowHistory() override { history_.Show(); }
    // "Ajouter une page…" at the first run and while the band runs (ApplicationPages.cpp).
    bool OfferFirstPage();
    void PagesAdded(const SearchScript& entries);
    void PagesRepaired(const std::vector<MarkerChange>& changes);
    void TakeChangesSoon();
    void AddedPagesTick();
    void FirstPageDialogClosed();
    // The switch "Démarrer avec la session" (ApplicationSession.cpp).
    void ReadStartsWithSession();
    void RenewStartWithSession();
    void StartsWithSessionChanged();

    Platform& platform_;
    std::filesystem::path folder_;
    ShellState shell_;
    zorvel::Settings settings_;
    WindowSettings windowSettings_;
    SearchScript script_;
    BandState band_;
    HistoryList history_;
    HttpPort& pageHttp_;
    HttpPort& archiveHttp_;
    PageAdder pageAdder_;
    FeedImporter feedImporter_;
    // The tray shows the lamp with the cycle's failed pages; the cycle and the service tell the lamp.
    ApplicationTray tray_;
    TrayLamp lamp_{tray_};
    FetchCycle cycle_;
    PageRepairer pageRepairer_;

    std::unique_ptr<Timer> effectTimer_;
    std::unique_ptr<Timer> refreshTimer_;
    std::unique_ptr<Timer> clockTimer_;
    std::unique_ptr<Timer> goToBedTimer_;

    BandMenuWiring menuWiring_{*this};
    std::unique_ptr<BandMenu> menu_;
    std::unique_ptr<PopupMenu> bandMenu_;
    // The rotation and the effects; made with the timers, since the effect timer drives them.
    std::unique_ptr<BandDisplay> display_;
    // Set once start-up has read Config.ini or found none: only then is there anything to
    // write. A file that exists but cannot be read is left as it is.
    bool preferencesRead_ = false;

    DiskArchive archive_{folder_, platform_, shell_, archiveHttp_, settings_};
    // Check-in, service reply, script download, about and help.
    ServiceChannel service_;
    HeadlineNotice notice_{platform_, platform_, script_, cycle_.Board(), [this] { RepairPages(); }};

    // Entries added by "Ajouter une page…" or an import of feeds that wait for the script to take them, and
    // the timer that brings them in once no cycle holds the script.
    SearchScript addedEntries_;
    // Markers "Réparer les pages…" has written, which wait for the script to take them as well.
    std::vector<MarkerChange> repairs_;
    std::unique_ptr<Timer> addedPagesTimer_;
    // The first run: no script at start, and "Ajouter une page…" chosen in the message.
    enum class FirstPage { None, Awaited, Added } firstPage_ = FirstPage::None;
    bool startAbandoned_ = false;
};

} // namespace zorvel
