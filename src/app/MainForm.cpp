#include "app/MainForm.h"

#include "app/WindowsFamily.h"
#include "config/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "history/ArchiveText.h"
#include "history/RowDate.h"
#include "platform/Dispatch.h"

namespace zorvel {
TFRM::TFRM(Platform& platform, std::filesystem::path workingFolder, HttpPort& http1, HttpPort& http2)
    : platform_(platform), folder_(std::move(workingFolder)),
      history_(platform.History(), [this](const std::string& link) { platform_.OpenUrl(link); }),
      HTTP1(http1), HTTP2(http2), cycle_(state_, script_, history_, HTTP1, CycleHooks()),
      service_(platform_, state_, folder_, HTTP1, ServiceChannelHooks()) {
    platform_.SetApplicationEvents({[this] { EndOfSession(); },
                                    [this] {
                                        FormCloseQuery();
                                        FormClose();
                                    }});
}

TFRM::~TFRM() {}

void TFRM::CreateTimers() {
    TMR = platform_.CreateTimer("TMR", 75, false, [this] { display_->TMRTimer(); });
    Refresher = platform_.CreateTimer("Refresher", 100, false, [this] { RefresherTimer(); });
    TMR_Time = platform_.CreateTimer("TMR_Time", 1000, true, [this] { display_->Window().TMR_TimeTimer(); });
    TMR_GoToBed =
        platform_.CreateTimer("TMR_GoToBed", 6000, false, [this] { display_->Sleep().TMR_GoToBedTimer(); });
    display_ = std::make_unique<BandDisplay>(platform_, state_, script_, band_, *TMR, *TMR_GoToBed,
                                             BandDisplayHooks());
}

bool TFRM::FormCreate() {
    CreateTimers();
    CreateBandMenu();
    CreateTrayIcon();
    // The start-up runs in a fixed order: later steps rely on what earlier ones set.
    state_.ShutdownDone = state_.WokenThisPass = state_.Closing = state_.MenuOpen = false;
    state_.AppVersion = ReadAppVersion();
    const auto os = platform_.GetOsVersion();
    state_.TransparencyAvailable = IsTransparencyAvailable(GetWindowsFamily(os.platform, os.major, os.minor));
    // The transparency and sleep items follow it; the band starts at its design opacity.
    band_.alphaBlend = true;
    band_.alphaValue = kDesignOpacity;
    menu_->AdjustToTransparency();
    state_.ShownThisPass = false;
    state_.Asleep = state_.TickBusy = false;
    state_.DisplayIndex = -1;
    state_.LastServerMsg.clear();
    state_.LastConfigFile = "1";
    state_.MaxDisplay = 2;
    state_.TargetWindow = 0;
    state_.TargetTitle.clear();
    state_.LastShownText.clear();
    state_.Refresh = 1;
    state_.TitlesSeen = 0;
    state_.CheckInDone = state_.IgnoreNextPress = false;
    state_.FadeRising = true;
    state_.FadeLevel = state_.TelexCount = 0;
    state_.TelexText.clear();
    // The band's layout with the title shown.
    menu_->ShowTitle();
    state_.CycleBusy = false;
    state_.NewsLength = 0;
    try {
        if (ReadSearchScript(folder_, script_) == 0) {
            platform_.ShowError(FromUtf8(kNoScriptMessage));
            return false;
        }
    } catch (const ScriptError& error) {
        platform_.ShowError(error.what());
        return false;
    }
    ReadPreferencesAtStart();
    preferencesRead_ = true;
    state_.MouseOverHeadline = false;
    // The look the band returns to after the automatic sleep.
    state_.SavedAlphaBlend = band_.alphaBlend;
    state_.SavedAlphaValue = band_.alphaValue;
    // The tag submenus tick the values now in force.
    menu_->TickTagItems(windowSettings_.ZorvelFontSize, windowSettings_.ArchiveFontSize);
    // The tray host's restarts are reported by the tray icon itself.
    AddTrayIcon();
    // The band is shown, centred unless the preferences placed it.
    const auto screen = platform_.ScreenSize();
    band_.position = windowSettings_.StoredPlacement ? windowSettings_.BandPosition
                                                     : Point{(screen.width - band_.size.width) / 2,
                                                             (screen.height - band_.size.height) / 2};
    band_.visible = true;
    UpdateBand();
    FormShow();
    // The first pass counts as woken, so it never starts the sleep timer.
    display_->Sleep().WakeUp();
    // The first cycle: an error it does not catch ends it, as in any handler, not the program.
    Deliver([this] { FetchCycle(); });
    return true;
}

// The band's show event: at the first showing and at each one after it was hidden.
void TFRM::FormShow() {
    // A band shown again keeps the countdown to the next fetch cycle.
    StartIfStopped(*TMR);
    StartIfStopped(*Refresher);
    display_->NextHeadline();
}

void TFRM::RefresherTimer() {
    // Minutes read from the preferences may overflow a count of milliseconds.
    Refresher->SetInterval(RefreshIntervalMs(state_.Refresh));
    FetchCycle();
}

// The subsystems the cycle hands headlines to; those not built yet are left out.
FetchCycleHooks TFRM::CycleHooks() {
    FetchCycleHooks hooks;
    hooks.WakeUp = [this] { display_->Sleep().WakeUp(); };
    hooks.ProcessMessages = [this] { platform_.ProcessMessages(); };
    hooks.RowDateText = [this] { return RowDateText(platform_); };
    hooks.SetTrayState = [this](int trayState) { SetTrayState(trayState); };
    hooks.SavePageToDisk = [this](const std::string& link, const std::string& text, const TSearchInfo* page) {
        archive_.SavePageToDisk(link, text, page);
    };
    hooks.ArchiveTitlesOnly = [this] {
        return menu_->Ticked("MNU_SaveOnDisk") || !menu_->Ticked("MNU_SaveAllOnDisk");
    };
    hooks.AppendArchiveLine = [this](const std::string& link, const std::string& text) {
        archive_.AppendArchiveLine(ArchiveLine(link, text));
    };
    hooks.CheckInUrl = [this] { return service_.CheckInUrl(); };
    hooks.HandleServiceReply = [this](const std::string& reply) { service_.HandleServiceReply(reply); };
    return hooks;
}

ServiceHooks TFRM::ServiceChannelHooks() {
    return {.SetTrayState = [this](int trayState) { SetTrayState(trayState); },
            .AlwaysOnTop = [this] { return menu_->Ticked("MNU_Visible"); }};
}

// The script download and the cycles take turns on HTTP1: a cycle that comes during a download
// does nothing, and a download asked for during a cycle runs once the cycle has ended.
void TFRM::FetchCycle() {
    auto& download = service_.Download();
    if (download.Running()) return;
    {
        const auto holdsHttp = download.HoldForCycle();
        cycle_.Run();
    }
    download.RunDeferred();
}

void TFRM::ShutDown() {
    if (state_.ShutdownDone) return;
    state_.Closing = true;
    Refresher->SetEnabled(false);
    TMR->SetEnabled(false);
    band_.visible = false;
    UpdateBand();
    TMR_Time->SetEnabled(false);
    // A request waiting in the cycle or the script download ends with an error, and the
    // waiting operation returns on Closing.
    if (state_.CycleBusy || service_.Download().Running()) HTTP1.Disconnect();
    // A page being saved must not hold the end up either.
    if (state_.CycleBusy) HTTP2.Disconnect();
    RemoveTrayIcon();
    history_.ReleaseLinks();
    script_.clear();
    // A session that ends while the start-up error is shown has read no preferences; writing
    // the defaults then would wipe out the user's own.
    if (preferencesRead_) WritePreferencesAtEnd();
    state_.ShutdownDone = true;
}

void TFRM::MNU_QuitterClick() {
    FormCloseQuery();
    FormClose();
}

void TFRM::FormCloseQuery() {
    if (!state_.ShutdownDone) ShutDown();
    platform_.ProcessMessages();
}

void TFRM::FormClose() {
    if (!state_.ShutdownDone) ShutDown();
    platform_.EndProcess();
}

void TFRM::EndOfSession() {
    if (!state_.ShutdownDone) ShutDown();
}

} // namespace zorvel
