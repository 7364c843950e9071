#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvel {

// What the request of one page entry gave.
struct PageOutcome {
    bool ok = false;
    int status = 0; // of the answer, or of an error status
    std::size_t size = 0;
    std::string error; // what the user reads of a failure, in French
    // The page text the entries below it work on; valid during the report only.
    std::string_view pageText;
};

// A title entry's headline that the cycle found changed, with its completed link.
struct NewHeadline {
    std::size_t titleIndex = 0;
    std::size_t linkIndex = 0;
    // The title entry's caption and headline.
    std::string text;
    std::string link;
    // The page entry above it, whose settings a saved copy of the linked page uses; null when no
    // page entry came before the headline.
    const SearchEntry* page = nullptr;
};

// Where what the cycle reads goes: every page's outcome, and each changed headline, which is
// handed on when the history does not know it yet.
class HeadlineSink {
public:
    virtual ~HeadlineSink() = default;

    // What a page entry's request gave, before the entries below it are read.
    virtual void PageRead(std::size_t index, const PageOutcome& outcome) = 0;
    // True when no row of the history holds the headline with this link.
    virtual bool IsNew(const NewHeadline& headline) = 0;
    // The hand-off of a new headline. Window messages may run meanwhile, so the shell may be
    // closing when it returns.
    virtual void Take(const NewHeadline& headline) = 0;
};

} // namespace zorvel
