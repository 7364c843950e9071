#include "retrieval/FetchCycle.h"

#include "base/TextHelpers.h"
#include "retrieval/FailureTip.h"
#include "retrieval/PageBatch.h"
#include "retrieval/PageEncoding.h"
#include "retrieval/PageRequest.h"
#include "retrieval/TextExtraction.h"

namespace zorvel {
namespace {

// Clears CycleBusy when the cycle is left by an error no step caught, so that later cycles
// run; a return on Closing leaves it as it is.
class BusyUnlessReleased {
public:
    explicit BusyUnlessReleased(bool& busy) : busy_(busy) {}
    ~BusyUnlessReleased() {
        if (!released_) busy_ = false;
    }
    void Release() { released_ = true; }

private:
    bool& busy_;
    bool released_ = false;
};

} // namespace

FetchCycle::FetchCycle(const ShellState& shell, SearchScript& script, HistoryPort& history, HttpPort& http,
                       FetchCycleHooks hooks)
    : shell_(shell), script_(script), history_(history), http_(http), hooks_(std::move(hooks)) {}

std::string PageUrl(const std::string& searchUrl) {
    // An address written with its scheme is taken as written; the usual form has none.
    if (WebSchemeLength(searchUrl) > 0) return searchUrl;
    return "http://" + searchUrl;
}

void FetchCycle::SetTrayState(TrayState trayState) {
    state_.Tray = trayState;
    if (hooks_.SetTrayState) hooks_.SetTrayState(trayState);
}

void FetchCycle::Run() {
    if (state_.CycleBusy) return;
    state_.CycleBusy = true;
    BusyUnlessReleased busy(state_.CycleBusy);
    state_.FailedPages.clear();
    SetTrayState(TrayState::Green);
    std::optional<PageBatch> batch;
    if (sideBySide_ && !shell_.Closing) batch.emplace(http_, script_, proxyInForce_);

    std::string pageText;
    SearchEntry* lastTitle = nullptr;
    const SearchEntry* lastPage = nullptr;
    for (std::size_t index = 0; index < script_.size(); ++index) {
        if (shell_.Closing) return busy.Release();
        auto& entry = script_[index];
        switch (entry.SearchType) {
        case PageEntry:
            lastPage = &entry;
            if (FetchPage(index, entry, pageText, batch ? &*batch : nullptr) == Outcome::Return)
                return busy.Release();
            break;
        case TitleEntry:
            lastTitle = &entry;
            ExtractTitle(entry, pageText);
            state_.TitlesSeen = true;
            break;
        case LinkEntry:
            ExtractLink(entry, pageText);
            if (lastTitle && lastTitle->Changed) {
                auto link = CompleteLink(script_, index, entry.Value);
                if (hooks_.LinkCompleted) hooks_.LinkCompleted(index, link);
                if (history_.IsNewHeadline(*lastTitle, link) &&
                    HandOff(*lastTitle, link, lastPage) == Outcome::Return)
                    return busy.Release();
            }
            break;
        default:
            break;
        }
    }
    // The shutdown empties the script, which ends the loop too: the icon it removed must not be
    // touched, nor the cycle freed.
    if (shell_.Closing) return busy.Release();
    if (CheckIn() == Outcome::Return) return busy.Release();
    if (state_.Tray != TrayState::Red) SetTrayState(TrayState::Blue);
}

// A page of a batch is already on its way: disconnecting would break off the others.
FetchCycle::Outcome FetchCycle::FetchPage(std::size_t index, SearchEntry& page, std::string& pageText,
                                          PageBatch* batch) {
    ProcessMessages();
    if (shell_.Closing) return Outcome::Return;
    const auto settings = EntrySettings(page, proxyInForce_);
    const std::string url = PageUrl(page.Value);
    PageOutcome outcome;
    const auto response = batch ? batch->Take(index) : GetOnceMoreForProxy(http_, url, settings, shell_);
    if (shell_.Closing) return Outcome::Return;
    if (response) {
        pageText = PageToCp1252(response->body, response->contentType);
        outcome = {true, response->status, response->body.size(), "", pageText};
    } else {
        const auto& error = response.error();
        pageText.clear();
        // Recorded before the tray turns red, so that the tip shown with it names the page.
        state_.FailedPages.push_back({url, error.Kind(), error.Status()});
        SetTrayState(TrayState::Red);
        outcome.error = ShownError(url, error);
    }
    if (hooks_.PageDone) hooks_.PageDone(index, outcome);
    ProcessMessages();
    return Outcome::Continue;
}

FetchCycle::Outcome FetchCycle::HandOff(SearchEntry& title, const std::string& link,
                                        const SearchEntry* page) {
    title.ShowCount = 0;
    const std::string caption = hooks_.RowDateText ? hooks_.RowDateText() : std::string();
    const std::string headline = title.Caption + " " + title.Value;
    const auto row = history_.InsertAtTop(caption, headline);
    if (hooks_.SavePageToDisk) hooks_.SavePageToDisk(link, headline, page);
    if (shell_.Closing) return Outcome::Return;
    const std::string archiveText = caption + "-" + headline;
    if (hooks_.WakeUp) hooks_.WakeUp();
    ProcessMessages();
    if (shell_.Closing) return Outcome::Return;
    // The list may have been emptied while messages ran; the headline then has no row to keep.
    history_.AttachLink(row, link);
    if (hooks_.AppendArchiveLine && (!hooks_.ArchiveTitlesOnly || hooks_.ArchiveTitlesOnly()))
        hooks_.AppendArchiveLine(link, archiveText);
    return Outcome::Continue;
}

FetchCycle::Outcome FetchCycle::CheckIn() {
    const std::string url = hooks_.CheckInUrl ? hooks_.CheckInUrl() : std::string();
    if (state_.CheckInDone || !state_.TitlesSeen || url.empty()) return Outcome::Continue;
    ProcessMessages();
    std::optional<HttpResult<HttpResponse>> reply;
    // Without credentials, through the proxy the pages left in force.
    if (!shell_.Closing) reply.emplace(http_.Get(url, {"", "", false, proxyInForce_, false}));
    state_.CycleBusy = false;
    if (shell_.Closing) return Outcome::Return;
    if (*reply) {
        state_.CheckInDone = true;
        if (!(*reply)->body.empty() && hooks_.HandleServiceReply) hooks_.HandleServiceReply((*reply)->body);
    } else {
        SetTrayState(TrayState::Red);
    }
    ProcessMessages();
    return shell_.Closing ? Outcome::Return : Outcome::Continue;
}

void FetchCycle::ProcessMessages() {
    if (hooks_.ProcessMessages) hooks_.ProcessMessages();
}

} // namespace zorvel
