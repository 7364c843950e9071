// "Démarrer avec la session": the entry in the user's autostart folder is the switch's state, so
// that it reads true whatever wrote or removed the entry since.
#include "app/Application.h"
#include "base/Cp1252.h"
#include "config/Autostart.h"

namespace zorvel {

void Application::ReadStartsWithSession() {
    const auto entry = AutostartEntryOf(RunningProgram(), folder_);
    settings_.startsWithSession = entry && AutostartIsOn(*entry);
    menu_->ShowSettings();
}

// Once the band runs, an entry of an earlier version is brought up to date, so that the next
// login starts the band in this folder under every session runner. One that cannot be written
// stays as it was and still starts the band where it did, which is no cause to interrupt the user.
void Application::RenewStartWithSession() {
    const auto entry = AutostartEntryOf(RunningProgram(), folder_);
    // A failure is ignored on purpose, as said above.
    if (entry) static_cast<void>(RenewAutostart(*entry));
}

void Application::StartsWithSessionChanged() {
    const auto entry = AutostartEntryOf(RunningProgram(), folder_);
    const auto set = entry ? SetAutostart(*entry, settings_.startsWithSession)
                           : Result<Done, AutostartError>(AutostartError{FromUtf8(
                                 "Démarrage avec la session impossible : ni XDG_CONFIG_HOME ni HOME ne "
                                 "donnent un chemin absolu.")});
    if (!set) platform_.ShowError(set.error().message);
    ReadStartsWithSession();
}

} // namespace zorvel
