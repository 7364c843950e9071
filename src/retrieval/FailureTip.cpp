#include "retrieval/FailureTip.h"

#include "base/Cp1252.h"

#include <algorithm>

namespace zorvel {
namespace {

// More would not fit in a tip that stays readable.
constexpr std::size_t kShownPages = 5;

std::string Reason(const FailedPage& page) {
    // UTF-8 here, Windows-1252 in the tip.
    switch (page.failure) {
    case HttpFailure::TimedOut:
        return FromUtf8("délai dépassé");
    case HttpFailure::Status:
        return "erreur " + std::to_string(page.status);
    case HttpFailure::Refused:
        return FromUtf8("connexion refusée");
    case HttpFailure::UnknownHost:
        return "serveur inconnu";
    case HttpFailure::TooLarge:
        return "page trop grande";
    case HttpFailure::ProxyRefused:
        return "refus du proxy";
    case HttpFailure::Aborted:
        return FromUtf8("requête interrompue");
    case HttpFailure::Incomplete:
        return FromUtf8("page incomplète");
    case HttpFailure::Other:
        break;
    }
    return FromUtf8("erreur réseau");
}

} // namespace

std::string ShownAddress(std::string_view url) {
    if (const auto scheme = url.find("://");
        scheme != std::string_view::npos &&
        url.substr(0, scheme).find_first_of("/?#") == std::string_view::npos)
        url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("?#"));
    // The user name and password end at the last '@' before the path. A password may hold a '/'
    // of its own: the host then seems to have a port that is no number, and they run to the last
    // '@' of the address.
    auto authority = url.substr(0, url.find('/'));
    const auto colon = authority.rfind(':');
    const auto bracket = authority.rfind(']');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || bracket < colon)) {
        const auto port = authority.substr(colon + 1);
        if (port.empty() || !std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }))
            authority = url;
    }
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    return std::string(url);
}

std::string TrayTip(const std::vector<FailedPage>& failed) {
    std::string tip = "Zorvel";
    if (failed.empty()) return tip;
    struct Shown {
        std::string address, reason;
    };
    std::vector<Shown> shown;
    for (const auto& page : failed)
        shown.push_back({ShownAddress(page.url), Reason(page)});
    // Equal lengths keep the order of the script.
    std::ranges::stable_sort(shown, {}, [](const Shown& page) { return page.address.size(); });
    tip += FromUtf8(" — ") + std::to_string(failed.size()) + (failed.size() == 1 ? " page" : " pages") +
           FromUtf8(" en échec : ");
    for (std::size_t index = 0; index < std::min(shown.size(), kShownPages); ++index)
        tip += (index ? ", " : "") + shown[index].address + " (" + shown[index].reason + ")";
    return tip;
}

} // namespace zorvel
