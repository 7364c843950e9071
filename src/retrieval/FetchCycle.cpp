#include "retrieval/FetchCycle.h"

#include "base/TextHelpers.h"
#include "http/FailureTip.h"
#include "http/PageAddresses.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "retrieval/PageBatch.h"
#include "retrieval/PageRequest.h"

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

// Where a link entry's link leads, read against the nearest page entry above it and the base its
// page names; empty when that is no web address.
std::string LinkTarget(const SearchScript& script, std::size_t linkIndex, std::string_view baseHref,
                       std::string_view link) {
    const SearchEntry* page = PageEntryAtOrAbove(script, linkIndex);
    return page ? ResolveLink(PageUrl(page->value), baseHref, DecodeLinkReferences(link)) : std::string();
}

} // namespace

FetchCycle::FetchCycle(const ShellState& shell, const SearchScript& script, HttpPort& http,
                       CycleShell& messagePump, TrayLamp& lamp, HeadlineSink& sink, CheckInHost& service)
    : shell_(shell), script_(script), http_(http), messagePump_(messagePump), lamp_(lamp), sink_(sink),
      service_(service) {}

void FetchCycle::Run(std::size_t first) {
    if (state_.cycleBusy || stopped_) return;
    state_.cycleBusy = true;
    BusyUnlessReleased busy(state_.cycleBusy);
    // A batch ends the client's cycle, which forgets what the pages left out last answered.
    const bool whole = first == 0;
    if (whole) state_.failedPages.clear();
    state_.board.Follow(script_);
    lamp_.CycleStarted(whole ? CycleScope::WholeScript : CycleScope::AddedEntries);
    std::optional<PageBatch> batch;
    if (whole && sideBySide_ && !shell_.closing) batch.emplace(http_, script_, proxyInForce_);

    std::string pageText;
    // The page's <base href>, read once the first link entry below the page asks for it.
    std::optional<std::string> pageBase;
    std::optional<std::size_t> lastTitle;
    const SearchEntry* lastPage = nullptr;
    for (std::size_t index = first; index < script_.size(); ++index) {
        if (Stopping()) return busy.Release();
        const auto& entry = script_[index];
        switch (entry.searchType) {
        case PageEntry:
            lastPage = &entry;
            pageBase.reset();
            pageToldBroken_ = false;
            if (FetchPage(index, entry, pageText, batch ? &*batch : nullptr) == Outcome::Return)
                return busy.Release();
            break;
        case TitleEntry:
            lastTitle = index;
            ExtractHeadline(index, pageText, lastPage);
            state_.titlesSeen = true;
            break;
        case LinkEntry: {
            auto& line = state_.board.Line(index);
            line.text = LinkFrom(entry, pageText);
            if (!pageBase) pageBase = PageBaseHref(pageText);
            line.link = LinkTarget(script_, index, *pageBase, line.text);
            // The error of a title entry whose markers found nothing is no news.
            if (lastTitle && state_.board.At(*lastTitle).changed && !state_.board.At(*lastTitle).failed) {
                NewHeadline headline{*lastTitle, index,
                                     script_[*lastTitle].caption + " " + state_.board.At(*lastTitle).text,
                                     line.link, lastPage};
                if (sink_.IsNew(headline) && HandOff(std::move(headline)) == Outcome::Return)
                    return busy.Release();
            }
            break;
        }
        default:
            break;
        }
    }
    // A shutdown in the last step: the icon it removed must not be touched, nor the cycle freed.
    if (Stopping()) return busy.Release();
    if (whole && CheckIn() == Outcome::Return) return busy.Release();
    lamp_.CycleEnded();
}

// A page of a batch is already on its way: disconnecting would break off the others.
FetchCycle::Outcome FetchCycle::FetchPage(std::size_t index, const SearchEntry& page, std::string& pageText,
                                          PageBatch* batch) {
    messagePump_.ProcessMessages();
    if (shell_.closing) return Outcome::Return;
    const auto settings = EntrySettings(page, proxyInForce_);
    const std::string url = PageUrl(page.value);
    PageOutcome outcome;
    const auto response = batch ? batch->Take(index) : GetOnceMoreForProxy(http_, url, settings, shell_);
    if (shell_.closing) return Outcome::Return;
    if (response) {
        pageText = PageToText(response->body, response->contentType);
        outcome = {.ok = true,
                   .status = response->status,
                   .size = response->body.size(),
                   .error = {},
                   .pageText = pageText};
    } else {
        const auto& error = response.error();
        pageText.clear();
        // Recorded before the tray turns red, so that the tip shown with it names the page.
        state_.failedPages.push_back({url, error.Kind(), error.Status()});
        lamp_.RequestFailed();
        outcome.status = error.Status();
        outcome.error = ShownError(error);
    }
    sink_.PageRead(index, outcome);
    messagePump_.ProcessMessages();
    return Outcome::Continue;
}

// The headline the page gives a title entry, and whether it differs from the one before. A page
// left unread leaves the entry failed or not as it was; one read whose markers find nothing
// fails, the error taking the headline's place, and its page is named in the tray once.
void FetchCycle::ExtractHeadline(std::size_t index, std::string_view pageText, const SearchEntry* page) {
    auto& line = state_.board.Line(index);
    std::string headline = TitleFrom(script_[index], pageText, line.text);
    line.changed = headline != line.text;
    if (!pageText.empty()) line.failed = FirstMissingMarker(script_[index], pageText).has_value();
    if (line.failed) {
        if (page && !pageToldBroken_) {
            pageToldBroken_ = true;
            state_.failedPages.push_back({.url = PageUrl(page->value), .markersMissing = true});
            lamp_.RequestFailed();
        }
    } else if (line.changed) {
        // Back from a failure to the headline it had before, the band has nothing new to show.
        if (headline != line.found) ++line.changes;
        line.found = headline;
    }
    line.text = std::move(headline);
}

// The board counts the headline as new before the sink takes it, so that the band shows it its
// number of times again.
FetchCycle::Outcome FetchCycle::HandOff(NewHeadline headline) {
    ++state_.board.Line(headline.titleIndex).newHeadlines;
    sink_.Take(headline);
    return shell_.closing ? Outcome::Return : Outcome::Continue;
}

FetchCycle::Outcome FetchCycle::CheckIn() {
    const std::string url = service_.CheckInUrl();
    if (state_.checkInDone || !state_.titlesSeen || url.empty()) return Outcome::Continue;
    messagePump_.ProcessMessages();
    std::optional<HttpResult<HttpResponse>> reply;
    // Without credentials, through the proxy the pages left in force.
    if (!shell_.closing) reply.emplace(http_.Get(url, {.proxy = proxyInForce_}));
    state_.cycleBusy = false;
    if (shell_.closing) return Outcome::Return;
    if (*reply) {
        state_.checkInDone = true;
        if (!(*reply)->body.empty()) service_.HandleServiceReply((*reply)->body);
    } else {
        lamp_.RequestFailed();
    }
    messagePump_.ProcessMessages();
    return shell_.closing ? Outcome::Return : Outcome::Continue;
}

} // namespace zorvel
