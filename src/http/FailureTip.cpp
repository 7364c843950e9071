/*
 * Turns failed requests into the short French texts shown to the user. ShownError words a single
 * failure, while TrayTip sums up a list of them; both take their reasons from FailureReason, which
 * names HTTP statuses through StatusReason. Literals with accents are written in UTF-8 and go
 * through FromUtf8 before they join the result, so a new accented text needs the same step.
 */
#include "http/FailureTip.h"

#include "base/Cp1252.h"
#include "http/ShownAddress.h"

#include <algorithm>

namespace zorvel {
namespace {

// More would not fit in a tip that stays readable.
constexpr std::size_t kShownPages = 5;

// The name of an error status, in UTF-8; empty for one that has none.
const char* StatusName(int status) {
    switch (status) {
    case 304:
        return "page inchangée";
    case 400:
        return "requête invalide";
    case 401:
    case 403:
        return "accès refusé";
    case 404:
        return "page introuvable";
    case 410:
        return "page supprimée";
    case 429:
        return "trop de requêtes";
    case 502:
        return "mauvaise passerelle";
    case 503:
        return "service indisponible";
    case 504:
        return "passerelle sans réponse";
    default:
        break;
    }
    // Only statuses without a case above get here: 302 falls in the first range, 418 in the
    // second, 500 in the third, and 200 in none.
    if (status >= 300 && status < 400) return "page déplacée";
    if (status >= 400 && status < 500) return "requête refusée";
    if (status >= 500 && status < 600) return "erreur du serveur";
    return "";
}

std::string StatusReason(int status) {
    const std::string name = StatusName(status);
    // 404 gives "statut 404 « page introuvable »"; 600, having no name, gives "statut 600".
    return "statut " + std::to_string(status) + (name.empty() ? "" : FromUtf8(" « " + name + " »"));
}

} // namespace

std::string FailureReason(HttpFailure failure, int status) {
    switch (failure) {
    case HttpFailure::TimedOut:
        return FromUtf8("délai dépassé");
    case HttpFailure::Status:
        return StatusReason(status);
    case HttpFailure::Refused:
        return FromUtf8("connexion refusée");
    case HttpFailure::UnknownHost:
        return "serveur introuvable";
    case HttpFailure::TooLarge:
        return "page trop grande";
    case HttpFailure::ProxyRefused:
        return "refus du proxy";
    case HttpFailure::ProxyUnreachable:
        return "proxy injoignable";
    case HttpFailure::Aborted:
        return FromUtf8("requête interrompue");
    case HttpFailure::Certificate:
        return FromUtf8("certificat refusé");
    case HttpFailure::Incomplete:
        return FromUtf8("page incomplète");
    case HttpFailure::Other:
        // Leaves the switch so that a value matching no case gets the general text too.
        break;
    }
    return FromUtf8("erreur réseau");
}

std::string ShownError(const HttpError& error) {
    // A redirect without a usable target has an empty MovedTo and is worded by its status.
    if (error.MovedTo().empty()) return FailureReason(error.Kind(), error.Status());
    return FromUtf8("La page a déménagé : ") + ShownAddress(error.MovedTo(), AddressPart::Whole);
}

std::string TrayTip(const std::vector<FailedPage>& failed) {
    std::string tip = "Zorvel";
    if (failed.empty()) return tip;
    struct Shown {
        std::string address, reason;
    };
    // Holds every failure, not just kShownPages of them, because the sort by address length
    // decides which are listed.
    std::vector<Shown> shown;
    for (const auto& page : failed)
        shown.push_back({ShownAddress(page.url), page.markersMissing
                                                     ? std::string("marqueurs introuvables")
                                                     : FailureReason(page.failure, page.status)});
    // Equal lengths keep the order of the script.
    std::ranges::stable_sort(shown, {}, [](const Shown& page) { return page.address.size(); });
    // The count covers all failures: with seven, the tip says "7 pages" but lists the five
    // shortest addresses.
    tip += FromUtf8(" — ") + std::to_string(failed.size()) + (failed.size() == 1 ? " page" : " pages") +
           FromUtf8(" en échec : ");
    for (std::size_t index = 0; index < std::min(shown.size(), kShownPages); ++index)
        tip += (index ? ", " : "") + shown[index].address + " (" + shown[index].reason + ")";
    return tip;
}

} // namespace zorvel
