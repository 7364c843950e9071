#pragma once

#include "platform/Platform.h"
#include "platform/qt/BandWindow.h"
#include "platform/qt/DeferredHistoryDialog.h"
#include "platform/qt/DesktopNotices.h"
#include "platform/qt/FeedImportWindow.h"
#include "platform/qt/NewPageWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RepairWindow.h"

#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QSocketNotifier>
#include <QTranslator>
#include <memory>
#include <optional>

namespace zorvel {

class QtPlatform : public QObject, public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void SetApplicationTitle(const std::string& title) override;
    void SetApplicationEvents(ApplicationEvents& events) override { events_ = &events; }
    std::unique_ptr<Timer> CreateTimer(const std::string& name, int intervalMs, TimerStart start,
                                       std::function<void()> onTick) override;
    void ProcessMessages() override;
    std::int64_t NowMs() override;
    LocalDateTime LocalNow() override;
    std::string ShortDate(const LocalDateTime& moment) override;
    std::string LongTime(const LocalDateTime& moment) override;
    bool CanBlendWindows() override;
    Screens DesktopScreens() override;
    void UpdateBand(const BandState& band) override;
    HistoryView& History() override { return history_; }
    void OpenUrl(const std::string& url) override;
    std::unique_ptr<PopupMenu> CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) override;
    void ShowError(const std::string& text) override;
    bool ShowErrorOffering(const std::string& text, const std::string& offer) override;
    void EndProcess() override;
    void SetBandMouse(BandMouse& mouse) override;
    Point CursorPos() override;
    void Pause(int milliseconds) override;
    WindowId ForegroundWindow() override;
    std::string WindowTitle(WindowId window) override;
    void SetWindowTitle(WindowId window, const std::string& title) override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconEvents& events) override;
    void SetScreenEdgeReservation(const EdgeReservation& strip) override;
    void BringBandToFront() override;
    bool AskYesNo(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowInformationWindow(InformationWindow window, BringToFront front) override;
    void ShowNewPageDialog(NewPageActions& actions) override;
    void ShowFeedImportDialog(FeedImportActions& actions) override;
    void ShowRepairDialog(RepairActions& actions) override;
    std::vector<Rect> ShownWindows() override;
    void OpenFile(const std::filesystem::path& path) override;
    void Notify(DesktopNotice notice) override { notices_.Notify(std::move(notice)); }

    bool EndRequested() const { return endRequested_; }

private:
    void WatchTerminationSignals();
    // Monitors added, removed or resized are reported to the application's events.
    void WatchScreens();
    void OnTerminationSignal();
    void ReportEndOfSession();
    void LoadDialogTranslation();
    template <class Window, class Actions>
    void ShowKeptDialog(std::unique_ptr<Window>& window, Actions& actions);
    // The button chosen; kOfferChosen for `offer`, a button after the others when not empty.
    static constexpr int kOfferChosen = -1;
    int RunMessageBox(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
                      QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                      const std::string& offer = {});

    ApplicationEvents* events_ = nullptr;
    BandWindow band_;
    DeferredHistoryDialog history_{band_};
    DesktopNotices notices_;
    // Made when first asked for, then kept with what it holds.
    std::unique_ptr<NewPageWindow> newPage_;
    std::unique_ptr<FeedImportWindow> feedImport_;
    std::unique_ptr<RepairWindow> repair_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    std::unique_ptr<QTranslator> translator_;
    bool endRequested_ = false;
    // Set once the band has shown: the windows it came over were moved out of its way then.
    bool bandShownOnce_ = false;
    std::optional<bool> canBlend_;
    // Read once: asking the system for it at every tick of the clock costs more than the tick.
    const QLocale locale_ = QLocale::system();
    const QString clockFormat_;
};

// A Qt time format without its time zone ("t"), for a clock.
QString TimeFormatWithoutZone(const QString& format);

} // namespace zorvel
