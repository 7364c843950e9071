// Entity decoding two ways: the whole text at once, and in pieces as the tag stripping feeds
// it. Both must agree, and no reference gives more than 6 bytes for its 5 ("&nGt;" is the most).
#include "FuzzInput.h"
#include "pagetext/EntityDecoding.h"

#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the text is cut into pieces.
    const unsigned step = data[0] % 16 + 1;
    const auto text = fuzz::AsText(data + 1, size - 1);
    const auto whole = DecodeEntities(text);
    if (5 * whole.size() > 6 * text.size()) std::abort();

    std::string pieces;
    EntityDecoder decoder(pieces);
    for (std::size_t at = 0; at < text.size(); at += step)
        decoder.Append(text.substr(at, step));
    decoder.Finish();
    if (pieces != whole) std::abort();
    return 0;
}
