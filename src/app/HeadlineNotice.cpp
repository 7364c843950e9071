#include "app/HeadlineNotice.h"

#include "base/Cp1252.h"
#include "display/ClickLink.h"
#include "http/PageAddresses.h"
#include "http/ShownAddress.h"

#include <algorithm>
#include <iterator>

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
        if (entry.searchType != TitleEntry || entry.caption + " " + board.At(index).text != headline)
            continue;
        auto link = HeadlineLink(script, board, static_cast<int>(index));
        if (!link.empty()) return link;
        break;
    }
    return fallback;
}

// The pages of the title entries whose markers found nothing, once each, in the script's order.
std::vector<std::string> BrokenPages(const SearchScript& script, const HeadlineBoard& board) {
    std::vector<std::string> pages;
    for (const std::size_t index : FailedTitles(script, board)) {
        const SearchEntry* page = PageEntryAtOrAbove(script, index);
        if (!page) continue;
        auto address = ShownAddress(PageUrl(page->value));
        if (std::ranges::find(pages, address) == pages.end()) pages.push_back(std::move(address));
    }
    return pages;
}

std::vector<std::string> Without(const std::vector<std::string>& pages,
                                 const std::vector<std::string>& others) {
    std::vector<std::string> kept;
    std::ranges::copy_if(pages, std::back_inserter(kept), [&](const std::string& page) {
        return std::ranges::find(others, page) == others.end();
    });
    return kept;
}

std::string Lines(const std::vector<std::string>& pages, const std::string& after) {
    std::string text;
    for (const auto& page : pages)
        text += (text.empty() ? "" : "\n") + page + after;
    return text;
}

} // namespace

HeadlineNotice::HeadlineNotice(Notifier& notifier, Desktop& desktop, const SearchScript& script,
                               const HeadlineBoard& board, std::function<void()> repair)
    : notifier_(notifier), desktop_(desktop), script_(script), board_(board), repair_(std::move(repair)) {}

void HeadlineNotice::Arrived(const std::string& headline, const std::string& historyLink) {
    arrivals_.push_back({headline, ClickAddress(script_, board_, headline, historyLink)});
}

// The newest headline is the one handed off last, as the history lists it at the top.
void HeadlineNotice::CycleEnded(bool wanted) {
    TellBrokenPages(wanted);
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

// Pages that broke while the user did not want notices are not told later: only changes are.
void HeadlineNotice::TellBrokenPages(bool wanted) {
    auto broken = BrokenPages(script_, board_);
    const auto started = Without(broken, broken_);
    const auto recovered = Without(broken_, broken);
    broken_ = std::move(broken);
    if (!wanted) return;
    if (!started.empty())
        notifier_.Notify({.title = std::to_string(started.size()) +
                                   FromUtf8(started.size() == 1 ? " page en échec" : " pages en échec"),
                          .text = Lines(started, " : marqueurs introuvables"),
                          .opened = repair_});
    if (!recovered.empty())
        notifier_.Notify({.title = std::to_string(recovered.size()) +
                                   FromUtf8(recovered.size() == 1 ? " page rétablie" : " pages rétablies"),
                          .text = Lines(recovered, ""),
                          .opened = [] {}});
}

std::string NoticeTitle(std::size_t count) {
    return std::to_string(count) + FromUtf8(count == 1 ? " nouvelle dépêche" : " nouvelles dépêches");
}

} // namespace zorvel
