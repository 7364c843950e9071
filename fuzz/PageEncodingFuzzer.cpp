// A page as it arrives: the Content-Type header up to the first NUL, then the body.
#include "FuzzInput.h"
#include "pagetext/PageEncoding.h"

#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [contentType, body] = fuzz::SplitAtNul(fuzz::AsText(data, size));
    const auto text = PageToText(std::string(body), std::string(contentType));
    // Every character takes one byte in Windows-1252 and at least one in the page.
    if (text.size() > body.size()) std::abort();
    return 0;
}
