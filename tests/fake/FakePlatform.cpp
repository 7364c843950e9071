// The fake platform's desktop and dialogs: the process, the other windows, the tray and the boxes a test
// answers.
#include "platform/fake/FakePlatform.h"

#include "platform/Dispatch.h"

#include <algorithm>

namespace zorvel {

FakePlatform::FakePlatform() = default;

void FakePlatform::SetApplicationTitle(const std::string& title) {
    applicationTitle = title;
    Record("title " + title);
}

void FakePlatform::ShowError(const std::string& text) {
    errors.push_back(text);
    Record("error " + text);
}

// Goes through ShowError, so the text also lands in `errors` and the trace. Plain errors add
// nothing to `offers`, so the two lists need not line up by index.
bool FakePlatform::ShowErrorOffering(const std::string& text, const std::string& offer) {
    ShowError(text);
    offers.push_back(offer);
    return takeOffer;
}

// Only notes the request: control returns to the caller, and the code after the call still runs.
void FakePlatform::EndProcess() {
    processEnded = true;
    Record("end process");
}

void FakePlatform::EndSession() {
    Deliver("endOfSession", [this] {
        if (events_) events_->EndOfSession();
    });
}

void FakePlatform::RequestClose() {
    Deliver("closeRequested", [this] {
        if (events_) events_->CloseRequested();
    });
}

void FakePlatform::ChangeScreens(Screens now) {
    screens = std::move(now);
    Deliver("screensChanged", [this] {
        if (events_) events_->ScreensChanged();
    });
}

std::string FakePlatform::WindowTitle(WindowId window) {
    auto found = windows.find(window);
    // A closed window gives the same empty string as a window without a title.
    return found == windows.end() ? std::string() : found->second;
}

void FakePlatform::SetWindowTitle(WindowId window, const std::string& title) {
    // Looked up with find, since indexing the map would bring a closed window back.
    auto found = windows.find(window);
    if (found != windows.end()) found->second = title;
}

std::unique_ptr<TrayIcon> FakePlatform::CreateTrayIcon(TrayIconEvents& events) {
    return tray.CreateIcon(events);
}

bool FakePlatform::AskYesNo(const std::string& text) {
    questions.push_back(text);
    Record("question");
    // Runs before the answer is taken, so the action may still add one. With `answers` holding a
    // single true, the first question returns true and the next one false.
    RunWhileDialogOpen();
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void FakePlatform::ShowInformation(const std::string& text) {
    informations.push_back(text);
    Record("information");
    RunWhileDialogOpen();
}

void FakePlatform::ShowInformationWindow(InformationWindow window, BringToFront front) {
    informationWindows.push_back({std::move(window), front == BringToFront::Yes});
    Record("information window");
}

void FakePlatform::ShowNewPageDialog(NewPageActions& actions) {
    newPageDialog = &actions;
    Record("new page dialog");
}

void FakePlatform::ShowFeedImportDialog(FeedImportActions& actions) {
    feedImportDialog = &actions;
    Record("feed import dialog");
}

// As the real dialog, it asks for its rows as it opens.
void FakePlatform::ShowRepairDialog(RepairActions& actions) {
    repairDialog = &actions;
    Record("repair dialog");
    repairRows = actions.Suggest();
}

void FakePlatform::RunWhileDialogOpen() {
    if (!whileDialogOpen) return;
    // Taken out before it runs, so an action that opens another box is not run again by it, and
    // may set a new action for the next.
    auto action = std::move(whileDialogOpen);
    whileDialogOpen = nullptr;
    Deliver("message while a dialog is open", action);
}

} // namespace zorvel
