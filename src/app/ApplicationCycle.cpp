// The shell's side of the fetch cycle: where a new headline goes, the window messages while the
// cycle runs, and the service host it checks in with.
#include "app/Application.h"
#include "history/ArchiveText.h"
#include "history/RowDate.h"

#include <system_error>

namespace zorvel {
namespace {

// An archive file that cannot be written ends the hand-off, and the cycle with it, as a failure
// no step handles ends a handler: the dispatch boundary drops it, and the next cycle runs.
void EndHereUnless(const Result<Done, FileError>& archived) {
    if (!archived) throw std::system_error(archived.error().code, archived.error().path.string());
}

} // namespace

// The band keeps nothing of a page but its headlines.
void Application::PageRead(std::size_t, const PageOutcome&) {}

bool Application::IsNew(const NewHeadline& headline) {
    return history_.IsNewHeadline(headline.text, headline.link);
}

// The row comes first, without its link: window messages run before the hand-off knows the row
// is to be kept, and the shutdown may come with them.
void Application::Take(const NewHeadline& headline) {
    const std::string date = RowDateText(platform_);
    const auto row = history_.InsertAtTop(date, headline.text);
    notice_.Arrived(headline.text, headline.link);
    EndHereUnless(archive_.SavePageToDisk(headline.link, headline.text, headline.page));
    if (shell_.closing) return;
    display_->Sleep().WakeUp();
    platform_.ProcessMessages();
    if (shell_.closing) return;
    // The list may have been emptied while messages ran; the headline then has no row to keep.
    history_.AttachLink(row, headline.link);
    if (settings_.ArchivesTitlesOnly())
        EndHereUnless(archive_.AppendArchiveLine(ArchiveLine(headline.link, date + "-" + headline.text)));
}

void Application::ProcessMessages() {
    platform_.ProcessMessages();
}

std::string Application::CheckInUrl() const {
    return service_.CheckInUrl();
}

void Application::HandleServiceReply(const std::string& reply) {
    service_.HandleServiceReply(reply);
}

} // namespace zorvel
