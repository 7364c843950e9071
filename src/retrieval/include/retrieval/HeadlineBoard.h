#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorvel {

// What the pages said at the cycles so far for one entry of the script. For a title entry its
// headline and whether the last cycle found it changed; for a link entry the link as the page
// writes it and where it leads.
struct BoardLine {
    std::string text;
    bool changed = false;
    // How many cycles found the headline changed: a reader that marks a change as seen keeps the
    // count it saw, and tells the next change by a different one.
    unsigned changes = 0;
    // How many of its headlines were new to the history: the band shows each new one its number
    // of times.
    unsigned newHeadlines = 0;
    // A link entry's link resolved as a browser reads it (ResolveLink): what a click opens, the
    // history keeps and the archive writes. Empty until a cycle read it, or when it leads to no web
    // address.
    std::string link;
    // The title entry's markers found nothing on the page the last time it was read: Text holds
    // the error, which is no headline, and the page needs mending.
    bool failed = false;
    // The last headline the markers did find, against which a page that recovers tells a change.
    std::string found;
};

// The headlines and links the fetch cycle found, line by line beside the search script, which
// stays as the user wrote it. The cycle is its only writer; the band reads it.
class HeadlineBoard {
public:
    // One line for each entry of the script, holding what the script itself writes for it. The
    // lines of the entries already there are kept: entries added while the band runs come at the
    // script's end, and the others keep their headlines and counts.
    void Follow(const SearchScript& script) {
        if (lines_.size() > script.size()) lines_.resize(script.size());
        for (std::size_t i = lines_.size(); i < script.size(); ++i) {
            auto& line = lines_.emplace_back();
            if (script[i].searchType == TitleEntry || script[i].searchType == LinkEntry)
                line.text = script[i].value;
        }
    }

    // An empty line past the end, as before any cycle.
    const BoardLine& At(std::size_t index) const {
        static const BoardLine kNone;
        return index < lines_.size() ? lines_[index] : kNone;
    }
    BoardLine& Line(std::size_t index) { return lines_.at(index); }

private:
    std::vector<BoardLine> lines_;
};

// The title entries whose markers found nothing the last time their page was read, in the
// script's order.
inline std::vector<std::size_t> FailedTitles(const SearchScript& script, const HeadlineBoard& board) {
    std::vector<std::size_t> failed;
    for (std::size_t index = 0; index < script.size(); ++index)
        if (script[index].searchType == TitleEntry && board.At(index).failed) failed.push_back(index);
    return failed;
}

} // namespace zorvel
