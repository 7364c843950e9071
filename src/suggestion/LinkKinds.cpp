#include "LinkKinds.h"

#include "base/TextHelpers.h"
#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <array>

namespace zorvel {
namespace {

// Path words under which a site lists its authors, its users, its sections and its tags, or
// keeps its readers' accounts.
constexpr std::string_view kListingWords[] = {
    "author",    "authors",    "autor",     "autoren",  "auteur",   "auteurs",   "redacteur",  "profile",
    "profil",    "profiles",   "user",      "users",    "people",   "category",  "categories", "categorie",
    "kategorie", "rubrique",   "rubriques", "section",  "sections", "ressort",   "tag",        "tags",
    "label",     "schlagwort", "topic",     "topics",   "thema",    "themen",    "theme",      "themes",
    "search",    "login",      "signin",    "sign-in",  "account",  "myaccount", "settings",   "register",
    "subscribe", "newsletter", "auth",      "e-edition"};
// What a page loads to be shown, never what a headline leads to.
constexpr std::string_view kResourceEndings[] = {".css",  ".js",    ".mjs", ".ico",  ".png",  ".jpg",
                                                 ".jpeg", ".gif",   ".svg", ".webp", ".avif", ".bmp",
                                                 ".woff", ".woff2", ".ttf", ".otf",  ".eot"};
// Relations a tag gives the link it holds that are no story's.
constexpr std::string_view kOtherRelations[] = {"author",     "tag",     "category", "home",     "icon",
                                                "stylesheet", "preload", "prefetch", "manifest", "search",
                                                "license",    "prev",    "next"};
constexpr std::string_view kHomePaths[] = {"", "/", "/index.html", "/index.php"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> lowerWords) {
    return std::any_of(lowerWords.begin(), lowerWords.end(),
                       [word](std::string_view lower) { return IsNamed(word, lower); });
}

// The scheme a link is written with, in lower case; empty for a link relative to the page.
std::string SchemeOf(std::string_view link) {
    const std::size_t colon = link.find_first_of(":/?#");
    if (colon == std::string_view::npos || colon == 0 || link[colon] != ':') return {};
    return AsciiLower(link.substr(0, colon));
}

bool RelationIsOther(std::string_view page, const PageMarkup::LinkSpot& spot) {
    HtmlToken tag;
    if (!TagAt(page, spot.tagBegin, tag)) return false;
    const auto rel = FindAttribute(page, tag, "rel");
    if (!rel) return false;
    return HoldsWord(ValueOf(page, *rel), kOtherRelations);
}

// True when one of the path's last two words is a listing word: "/author/jane/", "/tag/x". A
// story filed deeper under such a word ("/section/politics/2019/11/story") is a story.
bool UnderAListing(std::string_view path) {
    std::array<std::string_view, 2> last{};
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) {
            last[0] = last[1];
            last[1] = path.substr(at, end - at);
        }
        at = end + 1;
    }
    return std::any_of(last.begin(), last.end(),
                       [](std::string_view word) { return !word.empty() && IsOneOf(word, kListingWords); });
}

} // namespace

bool HoldsWord(std::string_view words, std::span<const std::string_view> lowerWords) {
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        if (IsOneOf(words.substr(at, end - at), lowerWords)) return true;
        at = end + 1;
    }
    return false;
}

bool LeadsToNoStory(std::string_view page, const PageMarkup::LinkSpot& spot) {
    const std::string link = TrimSpaces(page.substr(spot.begin, spot.end - spot.begin));
    if (link.empty() || link.front() == '#' || RelationIsOther(page, spot)) return true;
    if (!OnTheWeb(link)) return true;
    const std::string scheme = SchemeOf(link);
    std::string_view rest = link;
    if (const std::size_t host = rest.find("//"); host == (scheme.empty() ? 0 : scheme.size() + 1)) {
        rest.remove_prefix(host + 2);
        rest.remove_prefix(std::min(rest.find_first_of("/?#"), rest.size()));
    }
    const std::size_t pathEnd = std::min(rest.find_first_of("?#"), rest.size());
    const std::string path = AsciiLower(rest.substr(0, pathEnd));
    const std::string_view query = rest.substr(pathEnd);
    if (query.empty() && std::ranges::find(kHomePaths, path) != std::end(kHomePaths)) return true;
    // An author's listing, or a share button's link, which carries the page's address for another site.
    const std::string lowerQuery = AsciiLower(query);
    for (const std::string_view part : {"author=", "=http:", "=https:", "=http%3a", "=https%3a"})
        if (lowerQuery.find(part) != std::string::npos) return true;
    return UnderAListing(path) || std::ranges::any_of(kResourceEndings, [&path](std::string_view ending) {
               return path.ends_with(ending);
           });
}

bool OnTheWeb(std::string_view link) {
    const std::string scheme = SchemeOf(TrimSpaces(link));
    return scheme.empty() || scheme == "http" || scheme == "https";
}

bool SameAddress(std::string_view a, std::string_view b) {
    auto withoutScheme = [](std::string_view address) {
        const std::size_t scheme = WebSchemeLength(address);
        return scheme > 0 ? address.substr(scheme) : address;
    };
    return withoutScheme(a) == withoutScheme(b);
}

} // namespace zorvel
