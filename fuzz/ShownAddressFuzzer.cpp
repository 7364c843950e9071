// Addresses whose user information a stranger wrote (a downloaded script): whatever the user name
// and password hold, '/', '#', '?', '@', ':' or escapes, neither is ever shown.
// Input: a byte of choices, then the user name, the password and the rest of the address,
// separated by NUL bytes; bytes 1 to 6 in the user name and password stand for "/#?@:%".
#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "http/ShownAddress.h"

#include <cstdlib>
#include <string>

using namespace zorvel;

namespace {

std::string WithSeparators(std::string_view text) {
    constexpr std::string_view kSeparators = "/#?@:%";
    std::string out(text);
    for (char& c : out)
        if (c >= 1 && c <= 6) c = kSeparators[static_cast<std::size_t>(c - 1)];
    return out;
}

// A secret could be found by chance when it is too short, or made only of bytes that may be
// shown besides it (the scheme, the rest of the address, escapes, the slash of an empty path); so
// could one that runs into the mark of what was left out, which is read as a NUL, a byte no
// secret holds.
bool Shown(const std::string& secret, const std::string& besides, std::string shown) {
    if (secret.size() < 4 || secret.find_first_not_of(besides) == std::string::npos) return false;
    for (auto mark = shown.find("***@"); mark != std::string::npos; mark = shown.find("***@", mark))
        shown.replace(mark, 4, 1, '\0');
    return shown.find(secret) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto choices = data[0];
    const auto [userText, afterUser] = fuzz::SplitAtNul(fuzz::AsText(data + 1, size - 1));
    const auto [passwordText, rest] = fuzz::SplitAtNul(afterUser);
    const std::string user = WithSeparators(userText);
    const std::string password = WithSeparators(passwordText);
    const std::string schemes[] = {"", "http://", "HTTPS://", "Http://"};
    const std::string& scheme = schemes[choices & 3];
    std::string address = scheme + user;
    if (choices & 4) address += ":" + password;
    address += "@" + std::string(rest);
    // What may be shown besides the user information; a user name may begin with what reads as
    // a scheme.
    const std::string besides =
        address.substr(0, WebSchemeLength(address)) + std::string(rest) + "/ http:%0123456789ABCDEFabcdef";

    for (const auto part : {AddressPart::Host, AddressPart::HostAndPath, AddressPart::Whole}) {
        const auto shown = ShownAddress(address, part);
        if (Shown(user, besides, shown) || ((choices & 4) && Shown(password, besides, shown))) std::abort();
        // Nothing of the user information, and in the tip and a caption no query or fragment.
        const auto at = shown.find('@');
        if (at != std::string::npos &&
            (part != AddressPart::Whole || shown.find('@', at + 1) != std::string::npos))
            std::abort();
        if (part != AddressPart::Whole && shown.find_first_of("?#") != std::string::npos) std::abort();
    }
    return 0;
}
