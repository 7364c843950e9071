#include "http/FailureTip.h"

#include "base/Cp1252.h"
#include "http/ShownAddress.h"

#include <algorithm>

namespace zorvel {
namespace {

// More would not fit in a tip that stays readable.
constexpr std::size_t kShownPages = 5;

std::string Reason(HttpFailure failure, int status) {
    // UTF-8 here, Windows-1252 in the tip.
    switch (failure) {
    case HttpFailure::TimedOut:
        return FromUtf8("délai dépassé");
    case HttpFailure::Status:
        return "erreur " + std::to_string(status);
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

std::string ShownError(std::string_view url, const HttpError& error) {
    return HostReadAsShown(url) ? error.Message() : Reason(error.Kind(), error.Status());
}

std::string TrayTip(const std::vector<FailedPage>& failed) {
    std::string tip = "Zorvel";
    if (failed.empty()) return tip;
    struct Shown {
        std::string address, reason;
    };
    std::vector<Shown> shown;
    for (const auto& page : failed)
        shown.push_back({ShownAddress(page.url), Reason(page.failure, page.status)});
    // Equal lengths keep the order of the script.
    std::ranges::stable_sort(shown, {}, [](const Shown& page) { return page.address.size(); });
    tip += FromUtf8(" — ") + std::to_string(failed.size()) + (failed.size() == 1 ? " page" : " pages") +
           FromUtf8(" en échec : ");
    for (std::size_t index = 0; index < std::min(shown.size(), kShownPages); ++index)
        tip += (index ? ", " : "") + shown[index].address + " (" + shown[index].reason + ")";
    return tip;
}

} // namespace zorvel
