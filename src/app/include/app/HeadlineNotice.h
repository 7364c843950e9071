#pragma once

#include "config/SearchEntry.h"
#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "retrieval/HeadlineBoard.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zorvel {

// Gathers the new headlines of a fetch cycle and, once the cycle has ended, tells the desktop of
// them in one notice when the user wants it: how many, the newest three, and a click that opens
// the newest one's link as a click on the band does. A page whose markers start finding nothing
// is told once, in a notice whose click runs `repair`, and once more when it recovers.
class HeadlineNotice {
public:
    HeadlineNotice(Notifier& notifier, Desktop& desktop, const SearchScript& script,
                   const HeadlineBoard& board, std::function<void()> repair);

    // A new headline handed off by the cycle, its caption in front, with the link the history
    // keeps for it.
    void Arrived(const std::string& headline, const std::string& historyLink);
    // The cycle has ended: one notice of what it brought when `wanted`, none otherwise. Either
    // way the next cycle starts from nothing.
    void CycleEnded(bool wanted);

private:
    void TellBrokenPages(bool wanted);

    struct Arrival {
        std::string headline;
        std::string link;
    };

    Notifier& notifier_;
    Desktop& desktop_;
    const SearchScript& script_;
    const HeadlineBoard& board_;
    std::function<void()> repair_;
    std::vector<Arrival> arrivals_;
    // The pages, by their shown address, whose markers found nothing at the end of the last cycle.
    std::vector<std::string> broken_;
};

// "1 nouvelle dépêche", "3 nouvelles dépêches": the notice's title.
std::string NoticeTitle(std::size_t count);

} // namespace zorvel
