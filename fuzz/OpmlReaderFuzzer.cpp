// A list of feeds as another reader exports it, read as the import reads its file.
#include "FuzzInput.h"
#include "feeds/FeedImport.h"
#include "feeds/OpmlReader.h"
#include "pagetext/PageEncoding.h"

#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = PageToText(std::string(fuzz::AsText(data, size)), "");
    const auto feeds = ReadOpml(text);
    // A file refused is told why, never with an empty message.
    if (!feeds) {
        if (feeds.error().message.empty()) std::abort();
        return 0;
    }
    if (feeds->size() > kMostOpmlFeeds) std::abort();
    for (const auto& feed : *feeds) {
        // Attribute values come out of the file: none can be longer than it.
        if (feed.caption.size() > text.size() || feed.address.size() > text.size()) std::abort();
        static_cast<void>(ShownFeed(feed));
    }
    return 0;
}
