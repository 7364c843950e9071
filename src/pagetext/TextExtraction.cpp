#include "pagetext/TextExtraction.h"

#include "base/Characters.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <vector>

namespace zorvel {
namespace {

constexpr std::string_view kNotAvailable = "Information non disponible.";
constexpr std::string_view kCutMark = "...";

const std::string& NotFoundText() {
    static const std::string text = FromUtf8("Chaîne de caractères non trouvée !");
    return text;
}

// An empty marker is never found, rather than found everywhere.
std::size_t FindMarker(std::string_view work, const std::string& marker) {
    return marker.empty() ? std::string_view::npos : work.find(marker);
}

const std::vector<SearchMarker>& MarkersOf(const SearchEntry& entry) {
    static const std::vector<SearchMarker> none;
    return entry.searchItems ? *entry.searchItems : none;
}

// Control characters become spaces so that line breaks in the page still part the words.
void AppendText(std::string_view text, EntityDecoder& out) {
    for (std::size_t control = 0; !text.empty(); text.remove_prefix(control + 1)) {
        control = std::find_if(text.begin(), text.end(),
                               [](char c) { return static_cast<unsigned char>(c) < ' '; }) -
                  text.begin();
        out.AppendPlain(text.substr(0, control));
        if (control == text.size()) break;
        out.AppendPlain(" ");
    }
}

// Tags go, with their contents, and so does a ">" outside any; a "<" that is never closed takes
// the rest of the text with it. A CDATA section, as feeds wrap their titles in, loses only its
// brackets: its text is cleaned like any other. Reading stops once enough() says the settled
// result holds all a headline keeps: a long text costs no more than a short one.
template <typename Enough> void StripTags(std::string_view text, EntityDecoder& out, Enough enough) {
    HtmlScanner scanner(text);
    HtmlToken token;
    // Only text and references add to the result, so only they may make it enough.
    while (scanner.Next(token)) {
        const std::string_view bytes = text.substr(token.begin, token.end - token.begin);
        if (token.kind == HtmlTokenKind::Text) {
            AppendText(bytes, out);
        } else if (token.kind == HtmlTokenKind::Reference) {
            out.AppendAmpersand();
            out.AppendPlain(bytes.substr(1));
        } else {
            continue;
        }
        if (enough()) break;
    }
}

// Cuts the text marker by marker: past each begin marker, before each end marker. Returns the
// index of the first marker not found, the text then cut as far as the markers before it.
std::optional<std::size_t> CutAtMarkers(const SearchEntry& entry, std::string_view& text) {
    const auto& markers = MarkersOf(entry);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const std::size_t found = FindMarker(text, markers[i].text);
        if (found == std::string_view::npos) return i;
        text = markers[i].isEnd ? text.substr(0, found) : text.substr(found + markers[i].text.size());
    }
    return std::nullopt;
}

constexpr std::string_view kSoftHyphen = "\u00AD";

// Counts the characters a text keeps as it grows at its end: a letter and its accents are one,
// a soft hyphen none, and when spaces are collapsed a run of them is one and leading ones none.
class CharacterTally {
public:
    explicit CharacterTally(bool collapseSpaces) : collapseSpaces_(collapseSpaces) {}
    void Add(std::string_view more) {
        for (std::size_t pos = 0; pos < more.size();) {
            const bool space = IsSpaceOrControl(more[pos]);
            const std::size_t begin = pos;
            const char32_t code = NextCodePoint(more, pos).value_or(0xFFFD);
            if (more.substr(begin, pos - begin) == kSoftHyphen) continue;
            const bool begins = breaks_.Begins(code);
            if (begins && (!collapseSpaces_ || !space || !afterSpace_)) ++count_;
            afterSpace_ = space;
        }
    }
    std::size_t Count() const { return count_; }

private:
    bool collapseSpaces_;
    CharacterBreaks breaks_;
    std::size_t count_ = 0;
    bool afterSpace_ = true; // at the start, so that leading spaces count for nothing
};

// The band never shows a soft hyphen: it only tells where a word may break.
void DropSoftHyphens(std::string& text) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (std::string_view(text).substr(at, kSoftHyphen.size()) == kSoftHyphen) {
            at += kSoftHyphen.size();
            continue;
        }
        text[kept++] = text[at++];
    }
    text.resize(kept);
}

// Runs of spaces (control characters too, which a page may write as "&#10;") become one space
// and the spaces at both ends go, as a browser shows text: indented pages keep their whole
// headline.
void CollapseSpaces(std::string& text) {
    std::size_t kept = 0;
    bool afterSpace = true;
    for (const char c : text) {
        if (IsSpaceOrControl(c) && afterSpace) continue;
        afterSpace = IsSpaceOrControl(c);
        text[kept++] = afterSpace ? ' ' : c;
    }
    if (kept > 0 && text[kept - 1] == ' ') --kept;
    text.resize(kept);
}

// Runs of white space become one space in a headline; a cut measured for its spaces keeps them.
enum class Spaces { Collapsed, AsFound };

std::string CleanUp(std::string_view text, Spaces spaces) {
    const bool collapseSpaces = spaces == Spaces::Collapsed;
    // Entities are decoded as the tags go, in one pass: "&lt;b&gt;" gives "<b>", not nothing.
    std::string headline;
    EntityDecoder decoder(headline);
    // Two characters past the limit settle whether the headline is cut: two collapsed spaces
    // never follow each other, so one of them is not a space the end trimming drops, and the
    // last character kept has all its accents once another one begins.
    CharacterTally tally(collapseSpaces);
    std::size_t counted = 0;
    StripTags(text, decoder, [&] {
        const std::size_t settled = decoder.SettledSize();
        tally.Add(std::string_view(headline).substr(counted, settled - counted));
        counted = settled;
        return tally.Count() >= kHeadlineLimit + 2;
    });
    decoder.Finish();
    DropSoftHyphens(headline);
    if (collapseSpaces) CollapseSpaces(headline);
    if (const std::size_t kept = FirstCharactersSize(headline, kHeadlineLimit); kept < headline.size()) {
        headline.resize(kept);
        headline += kCutMark;
    }
    return headline;
}

} // namespace

std::string CleanUpHeadline(std::string_view text) {
    return CleanUp(text, Spaces::Collapsed);
}

std::optional<std::size_t> SpacesAroundCut(const SearchEntry& titleEntry, std::string_view pageText) {
    if (CutAtMarkers(titleEntry, pageText)) return std::nullopt;
    const std::string cut = CleanUp(pageText, Spaces::AsFound);
    const std::size_t leading = std::find_if_not(cut.begin(), cut.end(), IsSpaceOrControl) - cut.begin();
    const std::size_t trailing = std::find_if_not(cut.rbegin(), cut.rend(), IsSpaceOrControl) - cut.rbegin();
    return std::min(cut.size(), leading + trailing);
}

std::optional<std::size_t> FirstMissingMarker(const SearchEntry& entry, std::string_view pageText) {
    return CutAtMarkers(entry, pageText);
}

std::string TitleFrom(const SearchEntry& titleEntry, std::string_view pageText, std::string_view before) {
    std::string_view work = pageText;
    if (pageText.empty()) {
        work = before.empty() ? kNotAvailable : before;
    } else if (CutAtMarkers(titleEntry, work)) {
        work = NotFoundText();
    }
    return CleanUpHeadline(work);
}

void ExtractTitle(SearchEntry& titleEntry, std::string_view pageText) {
    titleEntry.value = TitleFrom(titleEntry, pageText, titleEntry.value);
}

void ExtractLink(SearchEntry& linkEntry, std::string_view pageText) {
    linkEntry.value = LinkFrom(linkEntry, pageText);
}

std::string LinkFrom(const SearchEntry& linkEntry, std::string_view pageText) {
    std::string owned; // holds work once a "/" has been put back in front of it
    std::string_view work = pageText.empty() ? kNotAvailable : pageText;
    if (!pageText.empty()) {
        const std::vector<SearchMarker>& markers = MarkersOf(linkEntry);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const SearchMarker& marker = markers[i];
            const std::size_t found = FindMarker(work, marker.text);
            if (marker.isEnd) {
                // A marker such as "href='/" eats the "/" that begins a link from the site's root;
                // the end marker puts it back.
                const std::string& before = markers[i == 0 ? 0 : i - 1].text;
                const std::string_view kept =
                    found == std::string_view::npos ? std::string_view{} : work.substr(0, found);
                if (!before.empty() && before.back() == '/') {
                    std::string withSlash = "/";
                    withSlash += kept;
                    owned = std::move(withSlash);
                    work = owned;
                } else {
                    work = kept;
                }
            } else if (found != std::string_view::npos) {
                work.remove_prefix(found + marker.text.size());
            } else if (!marker.text.empty()) {
                // A missing marker does not stop the walk: the text only loses its first
                // length - 1 characters.
                work.remove_prefix(std::min(work.size(), marker.text.size() - 1));
            }
        }
        if (work.empty()) work = kNotAvailable;
    }
    return std::string(work);
}

std::string PageBaseHref(std::string_view pageText) {
    HtmlScanner scanner(pageText, ScriptBodies::Raw);
    HtmlToken token;
    while (scanner.Next(token)) {
        if (token.kind != HtmlTokenKind::Tag) continue;
        // The base stands in the head: the rest of a long page is not read for it.
        if (IsNamed(token.name, "body") || (token.closing && IsNamed(token.name, "head"))) break;
        if (token.closing || !IsNamed(token.name, "base")) continue;
        if (const auto href = FindAttribute(pageText, token, "href"))
            return DecodeLinkReferences(ValueOf(pageText, *href));
    }
    return {};
}

} // namespace zorvel
