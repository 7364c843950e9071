// A page and the markers that cut it. Input: lines up to the first NUL, then the page. The
// first line is the page entry's address; each further line is a marker, an end marker when it
// starts with "$". The link cut out is resolved as the band resolves it.
#include "FuzzInput.h"
#include "base/Characters.h"
#include "base/TextHelpers.h"
#include "http/PageAddresses.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/TextExtraction.h"

#include <cstdlib>

using namespace zorvel;

namespace {

std::vector<SearchMarker> Markers(std::string_view lines, std::string& address) {
    std::vector<SearchMarker> markers;
    bool first = true;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const auto line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        if (first) {
            address = line;
            first = false;
        } else if (!line.empty() && line.front() == '$') {
            markers.push_back({std::string(line.substr(1)), false, true});
        } else {
            markers.push_back({std::string(line), false, false});
        }
    }
    return markers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [head, page] = fuzz::SplitAtNul(fuzz::AsText(data, size));
    std::string address;
    auto markers = Markers(head, address);

    SearchScript script(3);
    script[0].searchType = PageEntry;
    script[0].value = address;
    script[1].searchType = TitleEntry;
    script[1].searchItems = markers;
    script[2].searchType = LinkEntry;
    script[2].searchItems = markers;

    ExtractTitle(script[1], page);
    const std::string headline = script[1].value;
    if (CharacterCount(headline) > 143) std::abort();
    // An empty page keeps the headline; cleaning an already clean one leaves it nearly alone.
    ExtractTitle(script[1], {});
    if (CharacterCount(script[1].value) > 143) std::abort();

    ExtractLink(script[2], page);
    if (script[2].value.empty()) std::abort();
    const auto& extracted = script[2].value;
    // Read as the cycle reads it, against the page's address and the base the page names: a web
    // address or nothing.
    const auto link = ResolveLink(PageUrl(address), PageBaseHref(page), DecodeLinkReferences(extracted));
    if (!link.empty() && WebSchemeLength(link) == 0) std::abort();
    if (WebSchemeLength(link) > 0 && link.find_first_of("\t\r\n ") != std::string::npos) std::abort();
    return 0;
}
