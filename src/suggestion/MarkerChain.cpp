#include "suggestion/MarkerChain.h"

#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <span>

namespace zorvel {
namespace {

constexpr std::size_t kLongestMarker = 80;
constexpr std::size_t kMarkersPerPlace = 8;
// How many places between two occurrences of a marker may anchor the marker before it.
constexpr std::size_t kAnchorsTried = 24;
// How many of the places that anchor a chain are compared, nearest first.
constexpr std::size_t kAnchorsCompared = 3;
// Enough for a walk past a teaser's picture, whose long styling no marker may take in.
constexpr int kLongestChain = 4;
// How many other elements a generic marker must stand on to be refused as a walk's first marker.
constexpr std::size_t kOthersShared = 3;

std::size_t Bytes(const MarkerChain& chain) {
    std::size_t bytes = 0;
    for (const auto& marker : chain)
        bytes += marker.size();
    return bytes;
}

// As rfind, but skipping from one place the marker's first byte stands to the one before, as a
// forward search does, rather than comparing the marker at every place.
std::size_t LastOccurrence(std::string_view text, std::string_view marker) {
    if (marker.empty() || marker.size() > text.size()) return std::string_view::npos;
    for (std::size_t end = text.size() - marker.size() + 1; end > 0;) {
        const void* first = memrchr(text.data(), marker.front(), end);
        if (first == nullptr) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(first) - text.data());
        if (text.substr(at, marker.size()) == marker) return at;
        end = at;
    }
    return std::string_view::npos;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

bool Holds(std::string_view text, std::string_view lowerPart) {
    return std::search(text.begin(), text.end(), lowerPart.begin(), lowerPart.end(),
                       [](char a, char b) { return Lower(a) == b; }) != text.end();
}

bool StartsWith(std::string_view text, std::string_view lowerPart) {
    return text.size() >= lowerPart.size() && Holds(text.substr(0, lowerPart.size()), lowerPart);
}

// Words that name what an element holds, which a redesign keeps more often than its looks.
constexpr std::array<std::string_view, 6> kContentWords = {"headline", "title",    "teaser",
                                                           "heading",  "itemprop", "catchline"};
// Elements that hold one story each, so that a walk reaching one is inside a teaser.
constexpr std::array<std::string_view, 3> kStoryTags = {"item", "entry", "article"};
constexpr std::array<std::string_view, 8> kInlineTags = {"i", "b",     "em",   "strong",
                                                         "u", "small", "mark", "font"};
constexpr std::array<std::string_view, 8> kHashPrefixes = {"css-",    "sc-",      "jsx-", "svelte-",
                                                           "data-v-", "emotion-", "tw-",  "_"};
constexpr std::array<std::string_view, 44> kStylingPrefixes = {
    "grid",      "flex",   "col",    "row",    "gap",     "mt-",    "mb-",      "ml-",      "mr-",
    "mx-",       "my-",    "pt-",    "pb-",    "pl-",     "pr-",    "px-",      "py-",      "p-",
    "m-",        "w-",     "h-",     "text-",  "font-",   "bg-",    "d-",       "align",    "justify",
    "items-",    "order-", "is-",    "has-",   "hidden",  "inline", "relative", "absolute", "clearfix",
    "container", "wrap",   "space-", "border", "rounded", "shadow", "overflow", "style"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> lowerNames) {
    return std::any_of(lowerNames.begin(), lowerNames.end(), [word](std::string_view name) {
        return word.size() == name.size() && Holds(word, name);
    });
}

bool IsStoryTag(std::string_view word) {
    return IsOneOf(word, kStoryTags);
}

bool IsInlineTag(std::string_view word) {
    return IsOneOf(word, kInlineTags);
}

bool IsContentWord(std::string_view word) {
    return std::any_of(kContentWords.begin(), kContentWords.end(),
                       [word](std::string_view content) { return Holds(word, content); });
}

// A class or id a build tool made up: a known prefix, or letters and digits mixed.
bool IsHash(std::string_view word) {
    if (std::any_of(kHashPrefixes.begin(), kHashPrefixes.end(),
                    [word](std::string_view prefix) { return StartsWith(word, prefix); }))
        return true;
    return std::count_if(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) >= 2;
}

// A styling class, also behind the screen sizes and states it holds for ("lg:w-1/2",
// "dark:hover:text-white").
bool IsStyling(std::string_view word) {
    const std::string_view style =
        word.substr(word.rfind(':') == std::string_view::npos ? 0 : word.rfind(':') + 1);
    return !IsContentWord(word) &&
           std::any_of(kStylingPrefixes.begin(), kStylingPrefixes.end(),
                       [style](std::string_view prefix) { return StartsWith(style, prefix); });
}

enum class WordKind { Tag, Attribute, Value };

// Calls back with each word of a marker: a tag's name, an attribute's name, or a word of a value.
template <typename OnWord> void ForEachWord(std::string_view marker, OnWord onWord) {
    for (std::size_t at = 0; at < marker.size();) {
        if (!IsWordChar(marker[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < marker.size() && IsWordChar(marker[end]))
            ++end;
        const bool tag = (at > 0 && marker[at - 1] == '<') || (at > 1 && marker.substr(at - 2, 2) == "</");
        const bool attribute = end < marker.size() && marker[end] == '=';
        onWord(marker.substr(at, end - at), tag         ? WordKind::Tag
                                            : attribute ? WordKind::Attribute
                                                        : WordKind::Value);
        at = end;
    }
}

int ChainLasting(const MarkerChain& chain) {
    int lasting = 0;
    for (const auto& marker : chain)
        lasting += Lasting(marker);
    return lasting;
}

} // namespace

int Lasting(std::string_view marker) {
    int lasting = 0;
    bool namesContent = false;
    ForEachWord(marker, [&](std::string_view word, WordKind kind) {
        if (kind == WordKind::Tag) {
            const bool heading =
                word.size() == 2 && Lower(word[0]) == 'h' && word[1] >= '1' && word[1] <= '6';
            namesContent = namesContent || heading || IsContentWord(word) || IsStoryTag(word);
            // Inline formatting comes and goes with the words of each headline.
            if (IsInlineTag(word)) lasting -= 1;
        } else if (IsHash(word)) {
            lasting -= 2;
        } else if (kind == WordKind::Value && IsStyling(word)) {
            lasting -= 1;
        } else {
            namesContent = namesContent || IsContentWord(word);
        }
    });
    // An empty comment is what a framework leaves where it may render something later; other
    // comments are notes a template drops as easily.
    if (marker.find("<!--") != std::string_view::npos || marker.find("-->") != std::string_view::npos)
        lasting -= 2;
    // Quotes and brackets alone stand wherever any attribute or tag ends.
    if (std::none_of(marker.begin(), marker.end(), IsWordChar)) lasting -= 1;
    // Styling or a hash spoils a marker, whatever else it names.
    return lasting < 0 ? lasting : namesContent ? 2 : 0;
}

bool Generic(std::string_view marker) {
    bool distinct = false;
    ForEachWord(marker, [&](std::string_view word, WordKind kind) {
        if (kind == WordKind::Tag)
            distinct = distinct || IsStoryTag(word);
        else if (kind == WordKind::Attribute)
            // "data-teaser-title" names the content; a bare "title" is on every other element.
            distinct =
                distinct || (IsContentWord(word) && !Holds(word.substr(0, 5), "title") && !IsHash(word));
        else
            distinct = distinct || (word.size() >= 3 && !IsHash(word) && !IsStyling(word));
    });
    return !distinct;
}

bool BetterChain(const MarkerChain& a, const MarkerChain& b) {
    const int lastingA = ChainLasting(a);
    const int lastingB = ChainLasting(b);
    if (lastingA != lastingB) return lastingA > lastingB;
    if (a.size() != b.size()) return a.size() < b.size();
    return Bytes(a) < Bytes(b);
}

std::vector<std::string> MarkerFinder::EndingAt(std::size_t at) const {
    std::vector<std::string> markers;
    if (!markup_.MarkerMayEndAt(at)) return markers;
    const std::size_t limit = at > kLongestMarker ? at - kLongestMarker : 0;
    for (std::size_t begin = at;
         begin-- > limit && markup_.Stable(begin) && markers.size() < kMarkersPerPlace;)
        if (markup_.MarkerMayStartAt(begin)) markers.emplace_back(markup_.Page().substr(begin, at - begin));
    return markers;
}

std::vector<std::string> MarkerFinder::StartingAt(std::size_t at) const {
    std::vector<std::string> markers;
    if (!markup_.MarkerMayStartAt(at)) return markers;
    const std::size_t limit = at + kLongestMarker;
    for (std::size_t end = at + 1;
         end <= limit && markup_.Stable(end - 1) && markers.size() < kMarkersPerPlace; ++end)
        if (markup_.MarkerMayEndAt(end)) markers.emplace_back(markup_.Page().substr(at, end - at));
    return markers;
}

bool MarkerFinder::Spend(std::size_t bytes) {
    if (bytes > bytesLeft_) {
        bytesLeft_ = 0;
        return false;
    }
    bytesLeft_ -= bytes;
    return true;
}

std::size_t MarkerFinder::Find(const std::string& marker, std::size_t from) {
    const std::string_view page = markup_.Page();
    if (bytesLeft_ == 0 || from > page.size()) return std::string::npos;
    const std::size_t found = page.find(marker, from);
    const bool spent = Spend((found == std::string::npos ? page.size() : found + marker.size()) - from);
    return spent ? found : std::string::npos;
}

std::optional<MarkerChain> MarkerFinder::ChainTo(std::size_t at, std::size_t from, WalkOver over) {
    std::optional<MarkerChain> best;
    for (int length = 1; length <= kLongestChain; ++length) {
        auto chain = ChainOf(at, length, from, over);
        if (chain && (!best || BetterChain(*chain, *best))) best = std::move(chain);
        // A longer chain is tried only for one that will not last.
        if (best && ChainLasting(*best) >= 0) break;
    }
    return best;
}

std::vector<MarkerFinder::Ending>& MarkerFinder::EndingsAt(std::size_t at) {
    auto [place, added] = endings_.try_emplace(at);
    if (added)
        for (auto& marker : EndingAt(at))
            place->second.push_back({.marker = std::move(marker)});
    return place->second;
}

// Reads back from the marker's place to its last occurrence before it, once, and no further than
// the budget allows: finding whether a marker comes first costs the stretch before it, not a
// search from the top of the page for every chain tried.
std::optional<std::size_t> MarkerFinder::Earlier(Ending& ending, std::size_t begin) {
    if (ending.read) return ending.earlier;
    ending.read = true;
    const std::size_t lowest = begin - std::min(begin, bytesLeft_);
    // Occurrences that begin before the place, whole, even where they run into it.
    const std::string_view before = markup_.Page().substr(lowest, begin - lowest + ending.marker.size() - 1);
    const std::size_t found = LastOccurrence(before, ending.marker);
    Spend(found == std::string_view::npos ? begin - lowest : begin - lowest - found);
    if (found != std::string_view::npos)
        ending.earlier = lowest + found;
    else if (lowest == 0)
        ending.earlier = std::string_view::npos;
    return ending.earlier;
}

// Counts the marker's occurrences after a place, up to a few, once for each marker.
bool MarkerFinder::SharedByMany(const std::string& marker, std::size_t after) {
    const auto [known, added] = shared_.try_emplace(marker, true);
    if (!added) return known->second;
    std::size_t count = 0;
    for (std::size_t at = Find(marker, after); at != std::string_view::npos && count < kOthersShared;
         at = Find(marker, at + marker.size()))
        ++count;
    known->second = count >= kOthersShared;
    return known->second;
}

bool MarkerFinder::FoundAgain(const std::string& text, std::size_t after) {
    const auto [known, added] = recurs_.try_emplace(std::make_pair(text, after), true);
    if (added) known->second = Find(text, after) != std::string_view::npos;
    return known->second;
}

// A marker walked from inside an element that repeats belongs to this element alone when its
// text is found no more where the element repeats, or when it takes in attributes of a tag that
// no later element begins the same way ("<title type=\"xhtml\">" on the first feed entry alone):
// then only the tag's name and its closing ">" can find the same place in the next element.
bool MarkerFinder::OnlyHere(const std::string& marker, std::size_t begin, std::size_t from) {
    const auto repeat = repeats_.find(from);
    if (repeat == repeats_.end()) return false;
    if (!FoundAgain(marker, repeat->second)) return true;
    const std::string_view page = markup_.Page();
    const std::size_t end = begin + marker.size();
    for (std::size_t tag = page.rfind('<', begin); tag != std::string_view::npos && tag < end;
         tag = page.find('<', tag + 1)) {
        HtmlToken read;
        if (!TagAt(page, tag, read)) break;
        const std::size_t close = read.end - 1;
        const bool takesInAttributes =
            !read.closing && read.attributesBegin < close && begin < close && end > read.attributesBegin;
        const std::size_t upTo = std::min(read.end, end);
        if (takesInAttributes && !FoundAgain(std::string(page.substr(tag, upTo - tag)), repeat->second))
            return true;
    }
    return false;
}

// The best chain of at most `length` markers that stops at `at`, walking from `from`. When the
// last marker is also found earlier, the markers before it must stop between that earlier place
// and this one.
std::optional<MarkerChain> MarkerFinder::ChainOf(std::size_t at, int length, std::size_t from,
                                                 WalkOver over) {
    const auto key = std::make_tuple(at, length, from, over);
    if (const auto known = known_.find(key); known != known_.end()) return known->second;

    std::vector<Ending>& endings = EndingsAt(at);
    std::optional<MarkerChain> best;
    // Once a marker is found first, so is every longer one ending at the same place: the most
    // lasting of them is taken.
    bool first = false;
    for (auto& ending : endings) {
        const std::size_t begin = at - ending.marker.size();
        if (begin < from) break;
        if (!first) {
            const auto earlier = Earlier(ending, begin);
            first = earlier && (*earlier == std::string_view::npos || *earlier < from);
        }
        if (!first ||
            ((from == 0 || over == WalkOver::OtherElements) && Generic(ending.marker) &&
             SharedByMany(ending.marker, at)) ||
            OnlyHere(ending.marker, begin, from))
            continue;
        MarkerChain chain{ending.marker};
        if (!best || BetterChain(chain, *best)) best = std::move(chain);
    }
    // A marker that will not last is taken only when no longer chain does better.
    for (std::size_t i = 0; (!best || ChainLasting(*best) < 0) && length > 1 && i < endings.size(); ++i) {
        const std::string& marker = endings[i].marker;
        const std::size_t begin = at - marker.size();
        if (begin < from) break;
        const auto earlier = Earlier(endings[i], begin);
        if (!earlier) break;
        if (OnlyHere(marker, begin, from)) continue;
        const std::size_t lowest = std::max(*earlier == std::string_view::npos ? 0 : *earlier + 1, from + 1);
        if (lowest > begin) continue;
        // Looking for anchors over the stretch back to the earlier occurrence.
        if (!Spend(begin - lowest)) break;
        std::size_t tried = 0;
        std::size_t compared = 0;
        // Nearest first: the markup closest to the place is the most likely to belong to it.
        for (std::size_t anchor = begin + 1;
             anchor-- > lowest && tried < kAnchorsTried && compared < kAnchorsCompared;) {
            if (!markup_.MarkerMayEndAt(anchor)) continue;
            ++tried;
            if (auto before = ChainOf(anchor, length - 1, from, over)) {
                ++compared;
                before->push_back(marker);
                if (!best || BetterChain(*before, *best)) best = std::move(before);
            }
        }
    }
    known_[key] = best;
    return best;
}

} // namespace zorvel
