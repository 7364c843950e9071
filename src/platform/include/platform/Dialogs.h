#pragma once

#include "platform/BandState.h"
#include "platform/HistoryView.h"
#include "platform/InformationWindow.h"
#include "platform/NewPageDialog.h"

#include <string>
#include <vector>

namespace zorvel {

// The program's windows besides the band: the history window, message boxes, the service's
// information window and the dialog that adds a page. Texts are shown as plain text.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The history window, created hidden with the platform.
    virtual HistoryView& History() = 0;

    // A modal error box with one OK button.
    virtual void ShowError(const std::string& text) = 0;
    // A modal error box with OK, the default, and a second button offering a way on (its
    // caption may mark a shortcut letter with "&"); true when that one was chosen.
    virtual bool ShowErrorOffering(const std::string& text, const std::string& offer) = 0;
    // A modal question with the buttons Yes and No; true for Yes. Window messages keep running
    // while it is open.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A modal information box with one OK button; window messages keep running meanwhile.
    virtual void ShowInformation(const std::string& text) = 0;
    // Makes and shows a new information window (not modal), which then takes the keyboard focus.
    virtual void ShowInformationWindow(InformationWindow window, BringToFront front) = 0;
    // Shows "Ajouter une page…", not modal, or brings it forward with what it holds when it is
    // already open. The actions must outlive the dialog's use of them.
    virtual void ShowNewPageDialog(NewPageActions& actions) = 0;
    // Where the program's windows other than the band stand while they are shown, frames
    // included.
    virtual std::vector<Rect> ShownWindows() = 0;
};

} // namespace zorvel
