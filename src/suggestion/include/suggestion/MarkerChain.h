#pragma once

#include "suggestion/PageMarkup.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace zorvel {

// Markers a walk applies one after the other, each found first after the one before.
using MarkerChain = std::vector<std::string>;

// How well a marker is likely to last as the page changes: above zero for markup that names the
// content (headlines, titles, teasers, headings), below for styling and layout classes, build
// hashes and framework placeholders, which a site's next build renames.
int Lasting(std::string_view marker);

// True for a bare tag or attribute many elements share ("<h3>", "title=\"", "<span
// class=\"css-"): as the first marker of a walk it would stop at another element once the page
// moves.
bool Generic(std::string_view marker);

// True when a is the better of two chains: more lasting, then fewer markers, then fewer bytes.
bool BetterChain(const MarkerChain& a, const MarkerChain& b);

// Whether a walk passes over other elements on its way, whose next version may hold one more.
enum class WalkOver { Nearby, OtherElements };

// Chooses markers among the stable markup of a page. Its searches are bounded, so that a page
// of any size or shape costs a bounded number of scans.
class MarkerFinder {
public:
    explicit MarkerFinder(const PageMarkup& markup) : markup_(markup) {}

    // The markers that end, or begin, at a place in the page, shortest first.
    std::vector<std::string> EndingAt(std::size_t at) const;
    std::vector<std::string> StartingAt(std::size_t at) const;

    // The best chain of at most three markers whose walk from `from` stops right at `at`;
    // nullopt when there is none. A walk from the top of the page never begins with a generic
    // marker that many other elements of the page share, nor does one from anywhere that passes
    // over other elements, whose next version may hold one more.
    std::optional<MarkerChain> ChainTo(std::size_t at, std::size_t from = 0,
                                       WalkOver over = WalkOver::Nearby);

    // The first occurrence of the marker at or after `from`; npos when absent or when the
    // budget is spent.
    std::size_t Find(const std::string& marker, std::size_t from);

    // Takes bytes of reading from the budget that bounds the whole search; false once it is
    // spent, and then every later search finds nothing.
    bool Spend(std::size_t bytes);

    // Walks from `from` are inside an element that repeats from `after` on (a feed item, a
    // teaser): a marker found no more from there belongs to this element alone, and would miss
    // the next one, so such walks leave it out. Told before the first walk from `from`.
    void Repeats(std::size_t from, std::size_t after) { repeats_.try_emplace(from, after); }

private:
    // A marker that ends at a place, and where it occurs last before that place: npos when
    // nowhere, so that a walk from the top of the page finds it there first. Unknown until
    // read, and when the budget runs out first.
    struct Ending {
        std::string marker;
        bool read = false;
        std::optional<std::size_t> earlier = {};
    };

    std::optional<MarkerChain> ChainOf(std::size_t at, int length, std::size_t from, WalkOver over);
    std::vector<Ending>& EndingsAt(std::size_t at);
    std::optional<std::size_t> Earlier(Ending& ending, std::size_t begin);
    bool SharedByMany(const std::string& marker, std::size_t after);
    bool FoundAgain(const std::string& text, std::size_t after);
    bool OnlyHere(const std::string& marker, std::size_t begin, std::size_t from);

    const PageMarkup& markup_;
    std::map<std::tuple<std::size_t, int, std::size_t, WalkOver>, std::optional<MarkerChain>> known_;
    // Each place's markers are read back once, however many chains are tried through it.
    std::map<std::size_t, std::vector<Ending>> endings_;
    // Whether a generic marker stands on many other elements of the page, once counted.
    std::map<std::string, bool> shared_;
    std::map<std::size_t, std::size_t> repeats_;
    // Whether a marker or a tag is found again from where an element repeats, once looked for.
    std::map<std::pair<std::string, std::size_t>, bool> recurs_;
    // Enough to read a large page a few hundred times over, which common pages never need.
    std::size_t bytesLeft_ = std::size_t{256} << 20;
};

} // namespace zorvel
