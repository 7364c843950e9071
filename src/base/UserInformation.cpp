#include "base/UserInformation.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"

namespace zorvel {
namespace {

constexpr std::string_view kHostEnds = "/?#";

// Where the host, or the user information, begins: after the scheme, which the band adds when
// the address has none, and after a third slash, which libcurl skips as well.
std::size_t AuthorityStart(std::string_view address) {
    const std::size_t schemeLength = WebSchemeLength(address);
    return schemeLength + (address.substr(schemeLength).starts_with('/') ? 1 : 0);
}

} // namespace

bool UserInformationUnreadable(std::string_view address) {
    const std::string_view rest = address.substr(AuthorityStart(address));
    const std::size_t hostEnd = rest.find_first_of(kHostEnds);
    if (hostEnd == std::string_view::npos || rest.substr(0, hostEnd).find('@') != std::string_view::npos)
        return false;
    const std::size_t at = rest.find('@', hostEnd);
    // The colons of a bracketed IPv6 host are no password's.
    const std::size_t bracketEnd = rest.starts_with('[') ? rest.find(']') : 0;
    const std::size_t colon = rest.find(':', bracketEnd == std::string_view::npos ? 0 : bracketEnd);
    return at != std::string_view::npos && colon < at && colon < rest.find_first_of("?#");
}

AddressCut CutUserInformation(std::string_view address) {
    const std::size_t start = AuthorityStart(address);
    AddressCut cut{address.substr(0, start), address.substr(start)};
    const std::string_view userEnds =
        UserInformationUnreadable(address) ? cut.rest : cut.rest.substr(0, cut.rest.find_first_of(kHostEnds));
    if (const auto at = userEnds.rfind('@'); at != std::string_view::npos) {
        cut.rest.remove_prefix(at + 1);
        cut.userInformation = true;
    }
    return cut;
}

std::string UnreadableUserInformationMessage(std::string_view address) {
    const AddressCut cut = CutUserInformation(address);
    // The query is left out with the password: it may hold a token.
    const std::string shown = std::string(cut.scheme) + (cut.userInformation ? "***@" : "") +
                              std::string(cut.rest.substr(0, cut.rest.find_first_of("?#")));
    return FromUtf8("L'adresse « ") + shown +
           FromUtf8(
               " » est refusée : son nom d'utilisateur ou son mot de passe contient un /, un ? ou un # tel "
               "quel ; écrivez %2F pour /, %3F pour ?, %23 pour #.");
}

} // namespace zorvel
