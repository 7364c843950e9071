#include "app/HeadlineNotice.h"

#include "base/Cp1252.h"
#include "display/ClickLink.h"

#include <algorithm>

namespace zorvel {
namespace {

// The notice lists no more headlines than a glance takes in; its title counts them all.
constexpr std::size_t kListedHeadlines = 3;

// The address a click on the band would open for this headline: the first title entry that
// shows it. The history's own link stands in when the script has none to give.
std::string ClickAddress(const SearchScript& script, const HeadlineBoard& board, const std::string& headline,
                         const std::string& fallback) {
    for (std::size_t index = 0; index < script.size(); ++index) {
        const auto& entry = script[index];
        if (entry.SearchType != TitleEntry || entry.Caption + " " + board.At(index).Text != headline)
            continue;
        auto link = HeadlineLink(script, board, static_cast<int>(index));
        if (!link.empty()) return link;
        break;
    }
    return fallback;
}

} // namespace

HeadlineNotice::HeadlineNotice(Notifier& notifier, Desktop& desktop, const SearchScript& script,
                               const HeadlineBoard& board)
    : notifier_(notifier), desktop_(desktop), script_(script), board_(board) {}

void HeadlineNotice::Arrived(const std::string& headline, const std::string& historyLink) {
    arrivals_.push_back({headline, ClickAddress(script_, board_, headline, historyLink)});
}

// The newest headline is the one handed off last, as the history lists it at the top.
void HeadlineNotice::CycleEnded(bool wanted) {
    auto arrivals = std::move(arrivals_);
    arrivals_.clear();
    if (!wanted || arrivals.empty()) return;
    std::reverse(arrivals.begin(), arrivals.end());
    std::string text;
    for (std::size_t index = 0; index < std::min(arrivals.size(), kListedHeadlines); ++index)
        text += (index == 0 ? "" : "\n") + arrivals[index].headline;
    notifier_.Notify({.title = NoticeTitle(arrivals.size()),
                      .text = std::move(text),
                      .opened = [&desktop = desktop_, link = arrivals.front().link] {
                          // A headline whose link leads to no web address opens nothing.
                          if (!link.empty()) desktop.OpenUrl(link);
                      }});
}

std::string NoticeTitle(std::size_t count) {
    return std::to_string(count) + FromUtf8(count == 1 ? " nouvelle dépêche" : " nouvelles dépêches");
}

} // namespace zorvel
