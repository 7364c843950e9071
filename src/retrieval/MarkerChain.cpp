#include "retrieval/MarkerChain.h"

#include <algorithm>
#include <cstring>

namespace zorvel {
namespace {

constexpr std::size_t kLongestMarker = 80;
constexpr std::size_t kMarkersPerPlace = 8;
// How many places between two occurrences of a marker may anchor the marker before it.
constexpr std::size_t kAnchorsTried = 24;
constexpr int kLongestChain = 3;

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

} // namespace

bool ShorterChain(const MarkerChain& a, const MarkerChain& b) {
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

std::optional<MarkerChain> MarkerFinder::ChainTo(std::size_t at) {
    for (int length = 1; length <= kLongestChain; ++length)
        if (auto chain = ChainOf(at, length)) return chain;
    return std::nullopt;
}

std::vector<MarkerFinder::Ending>& MarkerFinder::EndingsAt(std::size_t at) {
    auto [place, added] = endings_.try_emplace(at);
    if (added)
        for (auto& marker : EndingAt(at))
            place->second.push_back({std::move(marker), false, std::nullopt});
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

// The best chain of at most `length` markers that stops at `at`. When the last marker is also
// found earlier, the markers before it must stop between that earlier place and this one.
std::optional<MarkerChain> MarkerFinder::ChainOf(std::size_t at, int length) {
    const auto key = std::make_pair(at, length);
    if (const auto known = known_.find(key); known != known_.end()) return known->second;

    std::vector<Ending>& endings = EndingsAt(at);
    std::optional<MarkerChain> best;
    for (auto& ending : endings) {
        if (Earlier(ending, at - ending.marker.size()) == std::string_view::npos) {
            best = MarkerChain{ending.marker};
            break;
        }
    }
    for (std::size_t i = 0; !best && length > 1 && i < endings.size(); ++i) {
        const std::string& marker = endings[i].marker;
        const std::size_t begin = at - marker.size();
        const auto earlier = Earlier(endings[i], begin);
        if (!earlier) break;
        const std::size_t lowest = *earlier + 1;
        // Looking for anchors over the stretch back to the earlier occurrence.
        if (!Spend(begin - lowest)) break;
        std::size_t tried = 0;
        // Nearest first: the markup closest to the place is the most likely to belong to it.
        for (std::size_t anchor = begin + 1;
             anchor-- > std::max<std::size_t>(lowest, 1) && tried < kAnchorsTried;) {
            if (!markup_.MarkerMayEndAt(anchor)) continue;
            ++tried;
            if (auto before = ChainOf(anchor, length - 1)) {
                before->push_back(marker);
                if (!best || ShorterChain(*before, *best)) best = std::move(before);
                break;
            }
        }
    }
    known_[key] = best;
    return best;
}

} // namespace zorvel
