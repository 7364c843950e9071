// The tray tip from page addresses a stranger wrote (a downloaded script): no user name or
// password, query or fragment is ever shown, whatever the address holds.
#include "FuzzInput.h"
#include "http/FailureTip.h"
#include "http/ShownAddress.h"

#include <cstdlib>
#include <vector>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the failures; the addresses follow, one a line.
    const auto kinds = data[0];
    auto text = fuzz::AsText(data + 1, size - 1);
    std::vector<FailedPage> failed;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto url = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        // An "@" may stand in the path shown, never before it, where user information would.
        const std::string shown = ShownAddress(url);
        if (shown.find_first_of("?#") != std::string::npos) std::abort();
        if (shown.find('@') < shown.find('/')) std::abort();
        const auto kind = static_cast<HttpFailure>((kinds + failed.size()) %
                                                   (static_cast<std::size_t>(HttpFailure::Incomplete) + 1));
        failed.push_back({std::string(url), kind, static_cast<int>(failed.size()) + 400});
    }
    const auto tip = TrayTip(failed);
    if (!tip.starts_with("Zorvel")) std::abort();
    if (failed.empty() != (tip == "Zorvel")) std::abort();
    return 0;
}
