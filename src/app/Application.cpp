#include "app/Application.h"

#include "app/BandPlacement.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "display/EdgeStrip.h"
#include "feeds/FeedSuggestion.h"
#include "platform/Dispatch.h"
#include "retrieval/RefreshTiming.h"

namespace zorvel {
Application::Application(Platform& platform, std::filesystem::path workingFolder, HttpClients http)
    : platform_(platform), folder_(std::move(workingFolder)),
      history_(
          platform.History(), [this](const std::string& link) { platform_.OpenUrl(link); },
          [this](Point at) { PopupBandMenu(at); }),
      pageHttp_(http.pages), archiveHttp_(http.archive),
      pageAdder_(platform_, folder_, http.suggestion,
                 [this](const SearchScript& added) { PagesAdded(added); }),
      feedImporter_(
          platform_, folder_, http.suggestion,
          [this] {
              SearchScript pages = script_;
              pages.insert(pages.end(), addedEntries_.begin(), addedEntries_.end());
              return pages;
          },
          SuggestFeedEntries, [this](const SearchScript& added) { PagesAdded(added); }),
      tray_({platform_, platform_, platform_}, shell_, cycle_, *this),
      cycle_(shell_, script_, pageHttp_, *this, lamp_, *this, *this),
      pageRepairer_(platform_, folder_, http.suggestion, script_, cycle_.Board(),
                    [this](const std::vector<MarkerChange>& changes) { PagesRepaired(changes); }),
      service_({platform_, platform_, platform_}, shell_, folder_, pageHttp_, cycle_, lamp_, settings_) {
    platform_.SetApplicationEvents(*this);
}

Application::~Application() {}

void Application::CreateTimers() {
    effectTimer_ =
        platform_.CreateTimer("effect", 75, TimerStart::Stopped, [this] { display_->EffectTimerTick(); });
    refreshTimer_ =
        platform_.CreateTimer("refresh", 100, TimerStart::Stopped, [this] { RefreshTimerTick(); });
    clockTimer_ =
        platform_.CreateTimer("clock", 1000, TimerStart::Running, [this] { display_->Timers().ClockTick(); });
    goToBedTimer_ = platform_.CreateTimer("goToBed", 6000, TimerStart::Stopped,
                                          [this] { display_->Sleep().GoToBedTimerTick(); });
    display_ = std::make_unique<BandDisplay>(BandDisplay::Ports{platform_, platform_, platform_}, shell_,
                                             cycle_.State(), settings_, script_, band_, *effectTimer_,
                                             *goToBedTimer_, *clockTimer_, static_cast<BandShell&>(*this));
}

bool Application::Start() {
    CreateTimers();
    CreateBandMenu();
    tray_.Create(menu_->Model());
    // The start-up runs in a fixed order: later steps rely on what earlier ones set.
    // The transparency and sleep items follow whether the band can blend; it starts at its
    // design opacity.
    band_.alphaBlend = true;
    band_.alphaValue = kDesignOpacity;
    menu_->AdjustToTransparency(platform_.CanBlendWindows());
    // The band's layout with the title shown.
    settings_.titleShown = true;
    display_->TitleShownChanged();
    const auto entries = ReadSearchScript(folder_, script_);
    if (!entries) {
        platform_.ShowError(entries.error().message);
        return false;
    }
    if (*entries == 0) return OfferFirstPage();
    StartBand();
    return true;
}

void Application::StartBand() {
    ReadPreferencesAtStart();
    RenewStartWithSession();
    // The look the band returns to after the automatic sleep.
    display_->Sleep().SaveLook();
    // The tray host's restarts are reported by the tray icon itself.
    tray_.Add();
    // The band is shown where the preferences put it, while a screen still shows it there.
    band_.position = StartPosition(
        windowSettings_.storedPlacement ? std::optional(windowSettings_.bandPosition) : std::nullopt,
        band_.size, platform_.DesktopScreens(), platform_.ShownWindows());
    FollowEdgeReservation(platform_, platform_, settings_, band_);
    band_.visible = true;
    UpdateBand();
    BandShown();
    // The first pass counts as woken, so it never starts the sleep timer.
    display_->Sleep().WakeUp();
    // The first cycle: an error it does not catch ends it, as in any handler, not the program.
    Deliver("the first fetch cycle", [this] { RunFetchCycle(); });
}

// The band's show event: at the first showing and at each one after it was hidden.
void Application::BandShown() {
    // A band shown again keeps the countdown to the next fetch cycle.
    display_->Timers().Follow();
    StartIfStopped(*refreshTimer_);
    display_->NextHeadline();
}

void Application::RefreshTimerTick() {
    FollowRefresh(*refreshTimer_, settings_);
    RunFetchCycle();
}

// The script download and the cycles take turns on the page client: a cycle that comes during
// a download does nothing, and a download asked for during a cycle runs once the cycle has ended.
void Application::RunFetchCycle(std::size_t first) {
    auto& download = service_.Download();
    if (download.Running()) return;
    {
        const auto holdsHttp = download.HoldForCycle();
        cycle_.Run(first);
        // The pages saved in the cycle kept their connections for one another, not for the next.
        archiveHttp_.EndCycle();
    }
    download.RunDeferred();
    // A cycle that came while another ran returned at once: the running one tells what it brought.
    if (!cycle_.State().cycleBusy) notice_.CycleEnded(NoticeWanted());
}

void Application::ShutDown() {
    if (shell_.shutdownDone) return;
    shell_.closing = true;
    refreshTimer_->SetEnabled(false);
    effectTimer_->SetEnabled(false);
    band_.visible = false;
    UpdateBand();
    clockTimer_->SetEnabled(false);
    // A request waiting in the cycle or the script download ends with an error, and the
    // waiting operation returns on Closing.
    if (cycle_.State().cycleBusy || service_.Download().Running()) pageHttp_.Disconnect();
    // A page being saved must not hold the end up either.
    if (cycle_.State().cycleBusy) archiveHttp_.Disconnect();
    pageAdder_.Abort();
    feedImporter_.Abort();
    pageRepairer_.Abort();
    tray_.Remove();
    history_.ReleaseLinks();
    cycle_.Stop();
    // A session that ends while the start-up error is shown has read no preferences; writing
    // the defaults then would wipe out the user's own.
    if (preferencesRead_) WritePreferencesAtEnd();
    shell_.shutdownDone = true;
}

// What the shutdown left waiting runs before the process ends.
void Application::Quit() {
    ShutDown();
    platform_.ProcessMessages();
    platform_.EndProcess();
}

void Application::ShutDownAtSessionEnd() {
    ShutDown();
}

} // namespace zorvel
