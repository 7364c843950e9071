/*
 * Checks how a headline and a link are cut out of a page by a walk over search markers, and how
 * each is then finished. A headline is stripped of tags, decoded, collapsed and cut at 140
 * characters, and TitleFrom also takes the earlier headline, because an empty page keeps it. A
 * link is taken as written, and a separate function decodes its references. The clean-up is
 * compared with a slow model of its rules on random texts, and a last test finds the base address
 * in a page's head.
 */
#include "pagetext/TextExtraction.h"

#include "base/Characters.h"
#include "base/Cp1252.h"
#include "pagetext/BandEntities.h"
#include "pagetext/EntityDecoding.h"
#include "support/RowByRowDecoding.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// The headline when a page with content lacks one of the markers. The message below is for an
// empty page with no earlier headline, and for a link of which nothing is left.
const std::string kNotFound = FromUtf8("Chaîne de caractères non trouvée !");
const std::string kNotAvailable = "Information non disponible.";

// The two flags decide what the walk keeps: with both false the text behind the marker, with the
// second one true the text in front of it.
SearchMarker After(std::string text) {
    return {std::move(text), false, false};
}
SearchMarker Begin(std::string text) {
    return {std::move(text), true, false};
}
SearchMarker Before(std::string text) {
    return {std::move(text), false, true};
}

SearchEntry Entry(int type, std::vector<SearchMarker> markers, std::string value = {}) {
    SearchEntry entry;
    entry.searchType = type;
    entry.searchItems = std::move(markers);
    entry.value = std::move(value);
    return entry;
}

struct TitleCase {
    const char* name;
    std::vector<SearchMarker> markers;
    std::string page;
    // The headline from before; it comes back, cleaned again, when the page is empty.
    std::string old;
    std::string headline;
    bool changed;
};

std::string Repeat(const char* utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += FromUtf8(utf8);
    return text;
}

TEST(ExtractTitle, Cases) {
    const std::string a140(140, 'a');
    // One short of the limit, so the next character is the 140th: an e with two accents counts as
    // one and is kept whole, and the x behind it is cut.
    const std::string a139(139, 'a');
    // The phrase has 30 characters, so this has 60. With 120 blanks on both sides and a line break
    // the raw text has 301, yet nothing is cut, as the limit applies after collapsing.
    const std::string a60 = FromUtf8("Soixante caractères de titre, ") + std::string(30, 'a');
    // The limit applies to decoded text: 139 letters and two written ampersands make 141
    // characters, so the first ampersand stays and the second gives way to the dots. A headline
    // already cut has 143 characters; cleaned again, it loses its dots past the 140th and gets
    // them back, so it does not count as changed.
    const TitleCase cases[] = {
        {"MarkersAroundHeadline",
         {After("<h1>"), Before("</h1>")},
         "x<h1>Big &amp; small</h1>y",
         "",
         "Big & small",
         true},
        {"SameHeadlineIsNotChanged", {After("<h1>"), Before("</h1>")}, "x<h1>Big</h1>y", "Big", "Big", false},
        {"FirstMarkerMissing", {After("<h2>"), Before("</h2>")}, "<h1>a</h1>", "Big", kNotFound, true},
        {"StillMissingIsNotChanged", {After("<h2>")}, "<h1>a</h1>", kNotFound, kNotFound, false},
        {"LaterMarkerMissingStopsTheWalk",
         {After("<h1>"), Before("</h3>"), After("a")},
         "<h1>a</h1>",
         "",
         kNotFound,
         true},
        {"EmptyMarkerIsNeverFound", {After("")}, "abc", "", kNotFound, true},
        {"MarkersAreCaseSensitive", {After("<H1>")}, "<h1>a", "", kNotFound, true},
        {"FirstOccurrenceAndBeginMarkerKeepWhatFollows",
         {Begin("id="), After("<b>"), Before("</b>")},
         "<b>no</b> id=1 <b>yes</b> <b>z</b>",
         "",
         "yes",
         true},
        {"EndMarkerFirstKeepsWhatComesBefore", {Before("|")}, "Une | Deux", "", "Une", true},
        {"NoMarkersTakesTheWholePage", {}, "<p>Tout</p>", "", "Tout", true},
        {"EmptyPageWithoutHeadline", {After("<h1>")}, "", "", kNotAvailable, true},
        {"EmptyPageKeepsHeadline", {After("<h1>")}, "", FromUtf8("Déjà vu"), FromUtf8("Déjà vu"), false},
        {"EmptyPageCleansHeadlineAgain", {After("<h1>")}, "", "Tom &amp; Jerry", "Tom & Jerry", true},
        {"EmptyPageHeadlineWithLessThan", {After("<h1>")}, "", "a < b", "a", true},
        {"ControlCharactersBecomeSpaces",
         {},
         FromUtf8("Deux\r\nmots\tici\x01éœ"),
         "",
         FromUtf8("Deux mots ici éœ"),
         true},
        {"UnclosedTagDropsTheRestStrayCloseDropped", {}, "a > b <c d", "", "a b", true},
        {"RunsOfSpacesBecomeOneEndsTrimmed", {}, "  a   b  ", "", "a b", true},
        {"LineBreakBetweenWordsLeavesOneSpace", {}, "<p>\r\n\tUn\r\n    titre\r\n</p>", "", "Un titre", true},
        {"WhiteSpaceWrittenAsReferencesCollapses", {}, "a&#10;&#x9; &#13;b", "", "a b", true},
        {"NoBreakSpacesCollapseToo", {}, "&nbsp; &nbsp;a&nbsp;&nbsp;&emsp;b&nbsp;", "", "a b", true},
        {"IndentedHeadlineKeptWhole",
         {},
         std::string(120, ' ') + a60 + "\n" + std::string(120, ' '),
         "",
         a60,
         true},
        {"IndentationDoesNotCountTowardsLimit", {}, std::string(120, ' ') + a140 + "   ", "", a140, true},
        {"CollapsedTextOverLimitIsCut", {}, std::string(120, ' ') + a140 + "   b", "", a140 + "...", true},
        {"EntitiesDecodedAfterTags", {}, "&lt;b&gt;gras&lt;/b&gt;<i>", "", "<b>gras</b>", true},
        {"LimitKeepsWholeHeadline", {}, a140, "", a140, true},
        {"OverLimitIsCut", {}, a140 + "bc", "", a140 + "...", true},
        // The limit counts characters as a reader sees them, whatever their bytes.
        {"LimitCountsCharactersNotBytes", {}, Repeat("é", 140), "", Repeat("é", 140), true},
        {"CutBetweenMultiByteCharacters", {}, Repeat("日", 141), "", Repeat("日", 140) + "...", true},
        {"CutKeepsAnAccentWithItsLetter",
         {},
         a139 + FromUtf8("e\u0301\u0323x"),
         "",
         a139 + FromUtf8("e\u0301\u0323..."),
         true},
        {"CutKeepsAnEmojiWhole",
         {},
         a139 + FromUtf8("\U0001F44D\U0001F3FDx"),
         "",
         a139 + FromUtf8("\U0001F44D\U0001F3FD..."),
         true},
        {"SoftHyphensAreNotShown",
         {},
         FromUtf8("Kon&shy;stan\u00ADti&#173;nopel"),
         "",
         "Konstantinopel",
         true},
        {"SoftHyphensDoNotCountTowardsLimit", {}, a139 + Repeat("\u00AD", 5) + "b", "", a139 + "b", true},
        {"LimitCountsDecodedText",
         {},
         std::string(139, 'a') + "&amp;&amp;",
         "",
         std::string(139, 'a') + "&...",
         true},
        {"TagsDoNotCountTowardsLimit", {}, a140 + "<br>", "", a140, true},
        {"TextAfterTagAtLimitIsCut", {}, a140 + "<br>x", "", a140 + "...", true},
        {"CutHeadlineCleanedAgainIsUnchanged", {}, "", a140 + "...", a140 + "...", false},
        {"CdataKeepsItsText",
         {After("<title>"), Before("</title>")},
         "<title><![CDATA[Café & thé [bio] ]]></title>",
         "",
         FromUtf8("Café & thé [bio]"),
         true},
        {"CdataTextIsCleanedLikeAnyOther", {}, "<![CDATA[<b>Un</b>&amp;deux]]>x", "", "Un&deuxx", true},
        {"UnclosedCdataKeepsTheRest", {}, "a<![CDATA[b]]c]", "", "ab]]c]", true},
        {"BracketsOutsideCdataStay", {}, "[a]]>b", "", "[a]]b", true},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string headline = TitleFrom(Entry(TitleEntry, c.markers), c.page, c.old);
        EXPECT_EQ(headline, c.headline);
        EXPECT_EQ(headline != c.old, c.changed);
        // ExtractTitle writes into the entry it is given, so it gets a fresh one whose value
        // starts as the old headline.
        SearchEntry scratch = Entry(TitleEntry, c.markers, c.old);
        ExtractTitle(scratch, c.page);
        EXPECT_EQ(scratch.value, c.headline) << "a scratch entry's Value gets the same";
    }
}

// The clean-up step by step as its rules read: strip every tag, decode the whole text row by
// row, drop the soft hyphens, collapse runs of spaces and trim the ends, then cut at the 140th
// character a reader sees.
std::string CleanUpStepByStep(const std::string& text) {
    std::string stripped;
    bool inTag = false;
    for (const char c : text) {
        // Tested before inTag, so a greater-than sign outside a tag is dropped too. An unclosed
        // less-than sign leaves inTag true and drops the rest.
        if (c == '>') {
            inTag = false;
        } else if (c == '<') {
            inTag = true;
        } else if (!inTag) {
            // Where char is signed, bytes above 127 are negative; without the cast they would
            // count as control characters and every accented letter would turn into spaces.
            stripped += static_cast<unsigned char>(c) < 32 ? ' ' : c;
        }
    }
    // Done once the tags are gone, so a decoded less-than sign is text and opens no tag, and a
    // reference that a tag splits in two is joined before it is read.
    std::string decoded = test::DecodeRowByRow(stripped);
    // The soft hyphen is two bytes in UTF-8, hence the 2. It goes before spaces are collapsed,
    // because removing one from between two spaces brings them together.
    for (std::size_t at; (at = decoded.find("\u00AD")) != std::string::npos;)
        decoded.erase(at, 2);
    while (decoded.find("  ") != std::string::npos)
        decoded.replace(decoded.find("  "), 2, " ");
    // One check at each end is enough, since no run is longer than one space by now.
    if (decoded.starts_with(' ')) decoded.erase(0, 1);
    if (decoded.ends_with(' ')) decoded.pop_back();
    // CharacterCount counts what a reader sees and FirstCharactersSize gives the bytes those take,
    // so the cut falls between characters. Trimming is over by then: a space in the 140th place
    // stays before the dots.
    return CharacterCount(decoded) > 140 ? decoded.substr(0, FirstCharactersSize(decoded, 140)) + "..."
                                         : decoded;
}

TEST(CleanUpHeadline, AgreesWithCleaningUpStepByStep) {
    // Long plain runs bring entities, tags and breaks near the 140th character.
    std::vector<std::string> pieces = {"<b>",
                                       "</b>",
                                       "<",
                                       ">",
                                       "\r\n",
                                       "\t",
                                       "&",
                                       "amp;",
                                       "l<i>t;",
                                       "&am",
                                       "p;",
                                       FromUtf8("é"),
                                       FromUtf8("e\u0301"),
                                       FromUtf8("\u0301"),
                                       FromUtf8("ğ日😀"),
                                       FromUtf8("\u00AD"),
                                       " ",
                                       std::string(60, 'a'),
                                       std::string(130, 'b'),
                                       std::string(130, ' ')};
    // Twenty copies raise the odds of plain text; five of them make 150 characters, enough to pass
    // the limit.
    pieces.insert(pieces.end(), 20, std::string(30, 'c'));
    for (const EntityRow& row : kBandEntities)
        pieces.emplace_back(row.entity);
    // The fixed seed repeats the same texts with one standard library; another may pick
    // differently, as the standard leaves the distributions' method open.
    std::mt19937 random(99);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 14);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        ASSERT_EQ(CleanUpHeadline(text), CleanUpStepByStep(text)) << text;
    }
}

struct LinkCase {
    const char* name;
    std::vector<SearchMarker> markers;
    std::string page;
    std::string link;
};

TEST(ExtractLink, Cases) {
    const std::string longLink = "/" + std::string(200, 'x') + "&amp;";
    // A missing marker does not stop the walk but drops its own length less one: xyz takes 2
    // characters from abcdef and leaves cdef. With zz, c and e, one character goes first, then all
    // up to c, and d is left before e. A slash that ends the marker in front of an end marker is
    // put back, which gives /news/1.html.
    const LinkCase cases[] = {
        {"SlashEatenByMarkerIsPutBack",
         {After("href='/"), Before("'")},
         "<a href='/news/1.html'>",
         "/news/1.html"},
        {"PlainMarkers", {After("<a href=\""), Before("\"")}, "<a href=\"article.html\">", "article.html"},
        {"MissingEndMarkerAfterSlashMarker", {After("href='/"), Before("\"")}, "<a href='/n'>", "/"},
        {"MissingEndMarker", {After("href='"), Before("\"")}, "<a href='/n'>", kNotAvailable},
        {"MissingMarkerDropsLengthLessOne", {After("xyz")}, "abcdef", "cdef"},
        {"MissingMarkerDoesNotStopTheWalk", {After("zz"), After("c"), Before("e")}, "abcdef", "d"},
        {"MissingMarkerLongerThanText", {After("abcdefgh")}, "abc", kNotAvailable},
        {"EndMarkerFirstLooksAtItself", {Before("/")}, "a/b", "/a"},
        {"EmptyEndMarker", {After("a"), Before("")}, "abc", kNotAvailable},
        {"EmptyMarkerBeforeEndMarkerHasNoSlash", {After(""), Before("/")}, "a/b", "a"},
        {"EmptyMarkerKeepsAll", {After("")}, "abc", "abc"},
        {"BeginMarkerKeepsWhatFollows",
         {Begin("<li>"), After("href='"), Before("'")},
         "x<li><a href='y'>",
         "y"},
        {"NothingLeft", {After("abc")}, "abc", kNotAvailable},
        {"EmptyPage", {After("a")}, "", kNotAvailable},
        {"NoCleanUpNoLimit",
         {After("href="), Before(">")},
         "<a href=" + longLink + "\t<i>",
         longLink + "\t<i"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier value must not show through: unlike a title on an empty page, a link with
        // nothing left gives the message.
        SearchEntry link = Entry(LinkEntry, c.markers, "earlier");
        EXPECT_EQ(LinkFrom(link, c.page), c.link);
        ExtractLink(link, c.page);
        EXPECT_EQ(link.value, c.link);
    }
}

// A link's references are those of an attribute's value, read once, as a browser reads them;
// the band's own entities play no part.
TEST(LinkReferences, DecodedOnceAsInAnAttribute) {
    // In the second row the decoded ampersand is not read again together with the lt behind it.
    // Names without a semicolon stay as written, and a decoded tab or line feed is kept, not
    // trimmed.
    const struct {
        const char* written;
        std::string decoded;
    } cases[] = {
        {"/a?x=1&amp;y=2", "/a?x=1&y=2"},     {"/a?x=1&amp;lt=2", "/a?x=1&lt=2"},
        {"/a&#47;b&#x2F;c&#X2f;", "/a/b/c/"}, {"/a?x=1&y=2&copy=3", "/a?x=1&y=2&copy=3"},
        {"/a?b=&nbsp", "/a?b=&nbsp"},         {"&#9;/a&#10;", "\t/a\n"},
        {"/caf&eacute;", FromUtf8("/café")},  {"/a&unknown;&#;&", "/a&unknown;&#;&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeLinkReferences(c.written), c.decoded) << c.written;
}

TEST(PageBaseHref, TheFirstBaseWithAnHrefInTheHead) {
    // A base with only a target is passed over, so the second tag wins in that row and the third
    // comes too late. An empty string means that no base was found.
    const struct {
        const char* page;
        const char* base;
    } cases[] = {
        {"<html><head><base href=\"http://b.test/x/\"></head>", "http://b.test/x/"},
        {"<head><base target=_blank><BASE HREF='../up/?a=1&amp;b=2'><base href=/second/>", "../up/?a=1&b=2"},
        {"<head><script><base href='/in-a-script/'></script></head>", ""},
        {"<head></head><body><base href='/in-the-body/'>", ""},
        {"<!-- <base href='/commented/'> --><base href=/kept/>", "/kept/"},
        {"<p>no base</p>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageBaseHref(c.page), c.base) << c.page;
}

} // namespace
} // namespace zorvel
