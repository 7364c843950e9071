#include "retrieval/MarkerChain.h"

#include <algorithm>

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

// The best chain of at most `length` markers that stops at `at`. When the last marker is also
// found earlier, the markers before it must stop between that earlier place and this one.
std::optional<MarkerChain> MarkerFinder::ChainOf(std::size_t at, int length) {
    const auto key = std::make_pair(at, length);
    if (const auto known = known_.find(key); known != known_.end()) return known->second;

    const auto markers = EndingAt(at);
    std::optional<MarkerChain> best;
    for (const auto& marker : markers) {
        if (Find(marker, 0) == at - marker.size()) {
            best = MarkerChain{marker};
            break;
        }
    }
    for (std::size_t i = 0; !best && length > 1 && i < markers.size(); ++i) {
        const auto& marker = markers[i];
        const std::size_t begin = at - marker.size();
        const std::size_t earlier = begin == 0 ? std::string::npos : markup_.Page().rfind(marker, begin - 1);
        const std::size_t lowest = earlier == std::string::npos ? 0 : earlier + 1;
        // Reading back to the earlier occurrence, then looking for anchors over that stretch.
        if (!Spend(2 * (begin - lowest))) break;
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
