#include "app/MainForm.h"

#include "app/WindowsFamily.h"
#include "config/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "history/RowDate.h"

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

TFRM::~TFRM() = default;

void TFRM::CreateTimers() {
    TMR = platform_.CreateTimer("TMR", 75, false, [this] { display_->TMRTimer(); });
    Refresher = platform_.CreateTimer("Refresher", 100, false, [this] { RefresherTimer(); });
    TMR_Time = platform_.CreateTimer("TMR_Time", 1000, true, [] {});
    TMR_GoToBed = platform_.CreateTimer("TMR_GoToBed", 6000, false, [] {});
    display_ = std::make_unique<BandDisplay>(platform_, state_, script_, band_, *TMR);
}

bool TFRM::FormCreate() {
    CreateTimers();
    CreateBandMenu();
    // 1-2
    state_.ShutdownDone = state_.WokenThisPass = state_.Closing = state_.MenuOpen = false;
    // 3-4
    state_.AppVersion = ReadAppVersion();
    const auto os = platform_.GetOsVersion();
    state_.TransparencyAvailable = IsTransparencyAvailable(GetWindowsFamily(os.platform, os.major, os.minor));
    // 5: the transparency and sleep items follow it; the band starts at its design opacity.
    band_.alphaBlend = true;
    band_.alphaValue = 210;
    menu_->AdjustToTransparency();
    // 6-7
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
    // 9
    state_.FadeRising = true;
    state_.FadeLevel = state_.TelexCount = 0;
    state_.TelexText.clear();
    // 10: the band's layout with the title shown.
    menu_->ShowTitle();
    // 11, 13
    state_.CycleBusy = false;
    state_.NewsLength = 0;
    // 14
    try {
        if (ReadSearchScript(folder_, script_) == 0) {
            platform_.ShowError(
                FromUtf8("Fichier de configuration (Zorvel.ini ou monzorvel.ini) non trouvé !"));
            return false;
        }
    } catch (const ScriptError& error) {
        platform_.ShowError(error.what());
        return false;
    }
    // 15
    ReadPreferencesAtStart();
    // 16-17
    state_.MouseOverHeadline = false;
    state_.SavedAlphaBlend = band_.alphaBlend;
    state_.SavedAlphaValue = band_.alphaValue;
    // 18: the tag submenus tick the values now in force.
    menu_->TickTagItems(windowSettings_.ZorvelFontSize, windowSettings_.ArchiveFontSize);
    // 21: the band is shown, centred unless the preferences placed it.
    const auto screen = platform_.ScreenSize();
    band_.position = windowSettings_.StoredPlacement ? windowSettings_.BandPosition
                                                     : Point{(screen.width - band_.size.width) / 2,
                                                             (screen.height - band_.size.height) / 2};
    band_.visible = true;
    UpdateBand();
    FormShow();
    // 24
    FetchCycle();
    return true;
}

// The band's show event: at the first showing and at each one after it was hidden.
void TFRM::FormShow() {
    TMR->SetEnabled(true);
    Refresher->SetEnabled(true);
    display_->NextHeadline();
}

void TFRM::RefresherTimer() {
    Refresher->SetInterval(state_.Refresh * 60000);
    FetchCycle();
}

// The subsystems the cycle hands headlines to; those not built yet are left out.
FetchCycleHooks TFRM::CycleHooks() {
    FetchCycleHooks hooks;
    hooks.ProcessMessages = [this] { platform_.ProcessMessages(); };
    hooks.RowDateText = [this] { return RowDateText(platform_); };
    hooks.CheckInUrl = [this] { return service_.CheckInUrl(); };
    hooks.HandleServiceReply = [this](const std::string& reply) { service_.HandleServiceReply(reply); };
    return hooks;
}

ServiceHooks TFRM::ServiceChannelHooks() {
    // The download's outcome is in TrayState; the tray icon is connected here once it exists.
    return {.SetTrayState = {},
            .AlwaysOnTop = [this] { return menu_->Ticked("MNU_Visible"); },
            .DoubleClickOpens = [this] { return menu_->Ticked("MNU_DoubleClic"); }};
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
    history_.ReleaseLinks();
    script_.clear();
    // 7
    WritePreferencesAtEnd();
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
