#pragma once

#include "platform/Platform.h"
#include "platform/qt/BandWindow.h"

#include <QObject>
#include <QSocketNotifier>
#include <map>
#include <memory>

namespace zorvel {

class QtPlatform : public QObject, public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;

    void SetApplicationTitle(const std::string& title) override;
    void SetApplicationEvents(ApplicationEvents events) override;
    std::unique_ptr<Timer> CreateTimer(const std::string& name, int intervalMs, bool enabled,
                                       std::function<void()> onTick) override;
    void ProcessMessages() override;
    std::int64_t NowMs() override;
    OsVersion GetOsVersion() override;
    Size ScreenSize() override;
    void UpdateBand(const BandState& band) override;
    void ShowError(const std::string& text) override;
    void EndProcess() override;
    void SetBandEvents(BandEvents events) override;
    Point CursorPos() override;
    void Pause(int milliseconds) override;
    WindowId ForegroundWindow() override;
    std::string WindowTitle(WindowId window) override;
    void SetWindowTitle(WindowId window, const std::string& title) override;

    bool EndRequested() const { return endRequested_; }

  private:
    void WatchTerminationSignals();
    void OnTerminationSignal();

    ApplicationEvents events_;
    BandEvents bandEvents_;
    BandWindow band_;
    // The last title read from each window that had characters beyond Windows-1252, in
    // Windows-1252 and as the window had it, so that such a title is put back as it was.
    std::map<WindowId, std::pair<std::string, std::string>> lossyTitles_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    bool endRequested_ = false;
};

// Windows-1252 text of the application to the toolkit's Unicode, and back.
QString ToQString(const std::string& cp1252);

} // namespace zorvel
