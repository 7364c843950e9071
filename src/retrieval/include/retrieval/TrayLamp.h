#pragma once

#include "platform/TrayIcon.h"

namespace zorvel {

// Where the lamp is seen: the tray icon.
class LampView {
public:
    virtual ~LampView() = default;

    virtual void ShowLamp(TrayState state) = 0;
};

// Whether a cycle asks for every page or only for the entries just added.
enum class CycleScope { WholeScript, AddedEntries };

// The lamp of the requests on the page client, and the one place its colour is decided: green
// while a cycle runs, red once a request failed or a page's markers found nothing, blue when a cycle or the
// script download has ended with none failed. The cycle and the service tell it what happened; it tells the
// view.
class TrayLamp {
public:
    explicit TrayLamp(LampView& view) : view_(view) {}

    TrayState State() const { return state_; }

    // A cycle of the entries just added keeps, at its end, the red of the last whole cycle.
    void CycleStarted(CycleScope scope);
    // Shown again when already red, so that the tip names the new failure too; a page whose
    // markers found nothing has failed as much as one that did not answer.
    void RequestFailed() { Show(TrayState::Red); }
    void CycleEnded();
    void DownloadEnded();

private:
    void Show(TrayState state);

    LampView& view_;
    TrayState state_ = TrayState::NoPicture;
    bool redKept_ = false;
};

} // namespace zorvel
