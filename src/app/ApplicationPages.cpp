// The shell's side of "Ajouter une page…": the first run, where the message that no script was
// found offers it, and the entries added while the band runs, fetched at once; and of "Réparer
// les pages…", whose new markers are taken the same way.
#include "app/Application.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"

namespace zorvel {

// OK ends the program as before; the other button opens the dialog, and the band starts once a
// page is added. Closing the dialog without one ends the program as OK does.
bool Application::OfferFirstPage() {
    if (!platform_.ShowErrorOffering(FromUtf8(kNoScriptMessage), FromUtf8("&Ajouter une page…")))
        return false;
    firstPage_ = FirstPage::Awaited;
    pageAdder_.OpenDialog([this] { FirstPageDialogClosed(); });
    return true;
}

void Application::FirstPageDialogClosed() {
    if (firstPage_ != FirstPage::Awaited) return;
    firstPage_ = FirstPage::None;
    startAbandoned_ = true;
    Quit();
}

// The entries are taken in from a timer, so that the user is told while their page is fetched,
// and so that they wait for a cycle under way, which holds the script's entries by reference.
void Application::PagesAdded(const SearchScript& entries) {
    if (firstPage_ == FirstPage::Awaited)
        firstPage_ = FirstPage::Added;
    else
        addedEntries_.insert(addedEntries_.end(), entries.begin(), entries.end());
    TakeChangesSoon();
}

void Application::PagesRepaired(const std::vector<MarkerChange>& changes) {
    repairs_.insert(repairs_.end(), changes.begin(), changes.end());
    TakeChangesSoon();
}

void Application::TakeChangesSoon() {
    if (!addedPagesTimer_)
        addedPagesTimer_ =
            platform_.CreateTimer("addedPages", 100, TimerStart::Stopped, [this] { AddedPagesTick(); });
    StartIfStopped(*addedPagesTimer_);
}

void Application::AddedPagesTick() {
    if (shell_.closing) return addedPagesTimer_->SetEnabled(false);
    if (firstPage_ == FirstPage::Added) {
        addedPagesTimer_->SetEnabled(false);
        firstPage_ = FirstPage::None;
        // The band starts as if the new monzorvel.ini had been there at start.
        if (const auto read = ReadSearchScript(folder_, script_); !read) {
            platform_.ShowError(read.error().message);
            startAbandoned_ = true;
            return Quit();
        }
        return StartBand();
    }
    // Tried again at the next tick, once the cycle or the script download has ended.
    if (cycle_.State().cycleBusy || service_.Download().Running()) return;
    addedPagesTimer_->SetEnabled(false);
    // Mended entries are read again with all the others, so that the tray tells the whole script.
    const bool repaired = !repairs_.empty();
    for (const auto& change : repairs_)
        script_.at(change.index).searchItems = change.after;
    repairs_.clear();
    const std::size_t first = script_.size();
    script_.insert(script_.end(), addedEntries_.begin(), addedEntries_.end());
    addedEntries_.clear();
    RunFetchCycle(repaired ? 0 : first);
}

} // namespace zorvel
