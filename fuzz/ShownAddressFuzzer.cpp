// Addresses whose user information a stranger wrote (a downloaded script, a link in a page):
// the host shown is the host libcurl asks, and what stands before it is never the user name or
// password libcurl sends; nor are the ones the user meant shown anywhere, when what they hold
// leaves no doubt or the address is refused.
// Input: a byte of choices, then the user name, the password and the rest of the address,
// separated by NUL bytes; bytes 1 to 6 in the user name and password stand for "/#?@:%".
#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "base/UserInformation.h"
#include "http/ShownAddress.h"

#include <cstdlib>
#include <curl/curl.h>
#include <memory>
#include <optional>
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

// What libcurl reads in the address it is asked for: host, port, and the user name and password
// it sends.
struct CurlReading {
    std::string host, port, user, password;
};

std::string CurlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

std::optional<CurlReading> ReadByCurl(const std::string& address) {
    const std::string asked = (WebSchemeLength(address) ? "" : "http://") + address;
    const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    if (asked.find('\0') != std::string::npos ||
        curl_url_set(url.get(), CURLUPART_URL, asked.c_str(), CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) !=
            CURLUE_OK)
        return std::nullopt;
    return CurlReading{CurlPart(url.get(), CURLUPART_HOST), CurlPart(url.get(), CURLUPART_PORT),
                       CurlPart(url.get(), CURLUPART_USER), CurlPart(url.get(), CURLUPART_PASSWORD)};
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
    const bool refused = UserInformationUnreadable(address);
    // A raw '/', '?' or '#' ends the user information for libcurl: what follows it is no secret
    // to libcurl, and only a refused address keeps it hidden.
    const bool meant = refused || (user + password).find_first_of("/?#") == std::string::npos;
    const auto curl = refused ? std::nullopt : ReadByCurl(address);

    for (const auto part :
         {AddressPart::Host, AddressPart::HostAndPath, AddressPart::Whole, AddressPart::Written}) {
        const auto shown = ShownAddress(address, part);
        if (meant && (Shown(user, besides, shown) || ((choices & 4) && Shown(password, besides, shown))))
            std::abort();
        // No user information in a caption, and in the tip and a caption no query or fragment.
        if (part == AddressPart::Host && shown.find('@') != std::string::npos) std::abort();
        if ((part == AddressPart::Host || part == AddressPart::HostAndPath) &&
            shown.find_first_of("?#") != std::string::npos)
            std::abort();
        // Where libcurl sends a user name or password, only the scheme as written (and a third
        // slash) stands before the mark, and libcurl's host after it.
        if (curl && (part == AddressPart::Whole || part == AddressPart::Written) &&
            (!curl->user.empty() || !curl->password.empty())) {
            // libcurl writes a numeric host its own way; Written keeps it as written.
            const auto mark = shown.find(part == AddressPart::Whole ? "***@" + curl->host : "***@");
            if (mark == std::string::npos || mark > WebSchemeLength(address) + 1 ||
                !address.starts_with(shown.substr(0, mark)))
                std::abort();
        }
    }
    if (curl &&
        ShownAddress(address, AddressPart::Host) != curl->host + (curl->port.empty() ? "" : ":" + curl->port))
        std::abort();
    return 0;
}
