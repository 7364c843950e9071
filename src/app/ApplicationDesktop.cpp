// The shell's side of the desktop around the band: one band a folder, the monitors changing, and
// the notices of new headlines while the band is hidden.
#include "app/Application.h"
#include "display/EdgeStrip.h"

namespace zorvel {

// Another start shows the band as "&Afficher la fenêtre" does; before this band has a script,
// and once it is ending, there is no band to show.
bool Application::ClaimFolder(FolderClaim& claim) {
    return claim.Claim(folder_, [this] {
        if (script_.empty() || shell_.closing) return;
        ShowAndWakeBand();
        platform_.BringBandToFront();
    });
}

// The strip follows the monitor the band stands on now, and is given back once the band touches
// no edge; a band not placed yet takes its strip when it starts.
void Application::ScreensChanged() {
    if (script_.empty() || shell_.closing) return;
    FollowEdgeReservation(platform_, platform_, settings_, band_);
}

bool Application::NoticeWanted() const {
    return settings_.notifications && !band_.visible && !shell_.closing;
}

} // namespace zorvel
