#pragma once

#include "platform/Platform.h"
#include "platform/fake/FakeHistoryView.h"
#include "platform/fake/FakePopupMenu.h"
#include "platform/fake/FakeTrayArea.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// A deterministic platform for tests: time moves only when the test advances it, timers fire
// exactly when their deadline is passed, and every call the application makes is recorded.
class FakePlatform : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    void SetApplicationTitle(const std::string& title) override;
    void SetApplicationEvents(ApplicationEvents& events) override { events_ = &events; }
    std::unique_ptr<Timer> CreateTimer(const std::string& name, int intervalMs, TimerStart start,
                                       std::function<void()> onTick) override;
    void ProcessMessages() override;
    std::int64_t NowMs() override { return now_; }
    LocalDateTime LocalNow() override { return localNow; }
    std::string ShortDate(const LocalDateTime& moment) override;
    std::string LongTime(const LocalDateTime& moment) override;
    bool CanBlendWindows() override { return canBlend; }
    Screens DesktopScreens() override { return screens; }
    void UpdateBand(const BandState& band) override;
    HistoryView& History() override { return history; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    std::unique_ptr<PopupMenu> CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) override;
    void ShowError(const std::string& text) override;
    bool ShowErrorOffering(const std::string& text, const std::string& offer) override;
    void EndProcess() override;
    void SetBandMouse(BandMouse& mouse) override { bandMouse_ = &mouse; }
    Point CursorPos() override { return cursor; }
    void Pause(int milliseconds) override;
    WindowId ForegroundWindow() override { return foreground; }
    std::string WindowTitle(WindowId window) override;
    void SetWindowTitle(WindowId window, const std::string& title) override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconEvents& events) override;
    void SetScreenEdgeReservation(const EdgeReservation& strip) override { reservedEdge = strip; }
    void BringBandToFront() override;
    bool AskYesNo(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowInformationWindow(InformationWindow window, BringToFront front) override;
    void ShowNewPageDialog(NewPageActions& actions) override;
    void ShowFeedImportDialog(FeedImportActions& actions) override;
    void ShowRepairDialog(RepairActions& actions) override;
    std::vector<Rect> ShownWindows() override { return shownWindows; }
    void OpenFile(const std::filesystem::path& path) override { openedFiles.push_back(path); }
    void Notify(DesktopNotice notice) override { notices.push_back(std::move(notice)); }

    // Moves the simulated clock forward, firing every timer and posted event due on the way,
    // in time order.
    void Advance(int milliseconds);
    // Runs an action as a window message at the given simulated time (now if already passed),
    // the way a click or a signal arrives while the application waits.
    void PostAt(std::int64_t timeMs, std::function<void()> action);
    void Post(std::function<void()> action) { PostAt(now_, std::move(action)); }

    void EndSession();
    void RequestClose();
    // Monitors are added, removed or resized: the desktop has these screens from now on.
    void ChangeScreens(Screens now);
    // The cursor enters or leaves the headline label.
    void EnterHeadline();
    void LeaveHeadline();
    // The cursor crosses the band's outline.
    void EnterBand();
    void LeaveBand();
    // The mouse over the band, at a point of the screen: the cursor goes there first.
    void MouseMove(BandPart part, Point at);
    void MousePress(BandPart part, Point at, MouseButton button = MouseButton::Left);
    void MouseRelease(BandPart part, Point at, MouseButton button = MouseButton::Left);
    // A left click, press and release.
    void Click(BandPart part, Point at);
    // The second press of a double click, as the toolkit reports it: the double click, then
    // the press. A whole double click is a click, this and a release.
    void MouseDoubleClick(BandPart part, Point at);
    void RightClick(BandPart part, Point at);
    // The headline's action, as an assistive tool does it.
    void ActivateHeadline();

    // Configuration a test sets before start-up.
    bool canBlend = true;
    // One screen of 1024 x 768 without panels, unless a test sets others.
    Screens screens{{0, 0, 1024, 768}, {{0, 0, 1024, 768}}};
    // Regional formats of the fake are day/month/year and 24-hour time.
    LocalDateTime localNow{2026, 12, 15, 9, 30, 5};
    std::string dateSeparator = "/";
    Point cursor;
    // Scripted desktop windows and their titles; closing one is erasing it.
    std::map<WindowId, std::string> windows;
    WindowId foreground = NoWindow;
    // Runs inside a blocking pause, after the clock has moved by its length.
    std::function<void(int)> onPause;

    // The service channel's dialogs. Answers to the Yes/No questions, in order; No once none is
    // left. The modal boxes run `whileDialogOpen` once, as window messages arrive while one waits.
    std::deque<bool> answers;
    // Whether an error box that offers a way on has it chosen; the offers made, in order.
    bool takeOffer = false;
    std::vector<std::string> offers;
    std::function<void()> whileDialogOpen;
    std::vector<std::string> questions;
    std::vector<std::string> informations;
    struct ShownInformationWindow {
        InformationWindow window;
        bool broughtToFront = false;
    };
    std::vector<ShownInformationWindow> informationWindows;
    // What the last "Ajouter une page…" dialog shown calls, for a test to fill in and press.
    NewPageActions* newPageDialog = nullptr;
    // The same for the last "Importer des flux (OPML)…" dialog shown.
    FeedImportActions* feedImportDialog = nullptr;
    // What the last "Réparer les pages…" dialog shown calls, and the rows it listed as it opened.
    RepairActions* repairDialog = nullptr;
    std::vector<RepairRow> repairRows;
    // Where the program's windows besides the band stand, as a test lays them out.
    std::vector<Rect> shownWindows;
    std::vector<std::filesystem::path> openedFiles;

    // What the application did.
    std::vector<std::string> trace;
    std::vector<std::string> errors;
    std::vector<std::string> openedUrls;
    // The strip the band holds last.
    EdgeReservation reservedEdge;
    // The desktop's notices, with what a click on each does.
    std::vector<DesktopNotice> notices;
    FakeHistoryView history;
    FakeTrayArea tray;
    BandState band;
    std::string applicationTitle;
    bool processEnded = false;
    const Timer* FindTimer(const std::string& name) const;
    // The ticks each timer delivered, by name.
    std::map<std::string, int> ticks;
    // The popup menus alive, oldest first, for a test to open and choose from.
    const std::vector<FakePopupMenu*>& PopupMenus() const { return popupMenus_; }

private:
    class FakeTimer;
    struct Posted {
        std::int64_t time;
        long sequence;
        std::function<void()> action;
    };

    bool RunNextDue(std::int64_t until);
    void RunWhileDialogOpen();
    void Record(std::string line) { trace.push_back(std::move(line)); }
    void ReportMouse(std::string_view handler, const std::function<void(BandMouse&)>& report);

    std::int64_t now_ = 0;
    long sequence_ = 0;
    std::vector<FakeTimer*> timers_;
    std::vector<Posted> posted_;
    std::vector<FakePopupMenu*> popupMenus_;
    ApplicationEvents* events_ = nullptr;
    BandMouse* bandMouse_ = nullptr;
};

} // namespace zorvel
