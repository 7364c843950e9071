// A page as it arrives: the Content-Type header up to the first NUL, then the body.
#include "FuzzInput.h"
#include "base/Cp1252.h"
#include "pagetext/PageEncoding.h"

#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [contentType, body] = fuzz::SplitAtNul(fuzz::AsText(data, size));
    const auto text = PageToText(std::string(body), std::string(contentType));
    // The text is well-formed whatever the page holds, and a byte of the page never gives more
    // than one character of three bytes.
    if (!IsValidUtf8(text) || text.size() > 3 * body.size()) std::abort();
    return 0;
}
