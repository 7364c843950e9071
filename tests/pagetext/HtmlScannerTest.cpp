/*
 * Turns whole pages into short lines of text and compares them with expected ones, so a failure
 * shows which token or attribute went wrong. Tokens runs a scanner until Next gives false and
 * writes kinds and byte offsets, the end being one past the last byte; the table rows reach it
 * through one parameterized test. Attributes asks TagAt for the tag at offset 0 and has
 * ForEachAttribute walk it.
 */
#include "pagetext/HtmlScanner.h"

#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace zorvel {
namespace {

std::string KindName(HtmlTokenKind kind) {
    switch (kind) {
    case HtmlTokenKind::Text:
        return "Text";
    case HtmlTokenKind::Reference:
        return "Ref";
    case HtmlTokenKind::Tag:
        return "Tag";
    case HtmlTokenKind::Comment:
        return "Comment";
    case HtmlTokenKind::CdataOpen:
        return "CdataOpen";
    case HtmlTokenKind::CdataClose:
        return "CdataClose";
    case HtmlTokenKind::ScriptBody:
        return "Script";
    case HtmlTokenKind::StrayClose:
        return "Stray";
    case HtmlTokenKind::Unclosed:
        return "Unclosed";
    }
    return "?";
}

// Each token as its kind, its bytes in the page and, for a tag, "/" when it closes and its name.
std::string Tokens(std::string_view page, ScriptBodies scripts) {
    HtmlScanner scanner(page, scripts);
    std::string out;
    // One token is filled again on each turn, so what is needed of it goes into out before the
    // next call.
    for (HtmlToken token; scanner.Next(token);) {
        if (!out.empty()) out += ' ';
        out += KindName(token.kind) + "@" + std::to_string(token.begin) + "-" + std::to_string(token.end);
        if (token.kind == HtmlTokenKind::Tag)
            out += std::string(":") + (token.closing ? "/" : "") + std::string(token.name);
    }
    return out;
}

struct TokenRow {
    const char* name;
    // A std::string, as one row has NUL bytes in its page; it gives the length 8 itself, because a
    // plain literal would end at the first NUL.
    std::string page;
    ScriptBodies scripts;
    const char* tokens;
};

// In the references row, eight letters between ampersand and semicolon make one reference of 10
// bytes, 17 to 27, while nine letters give only the ampersand, 27 to 28, and the rest as text. In
// the last row 300 letters come as two tokens, 0-256 and 256-300.
const TokenRow kTokenRows[] = {
    {"UnclosedLessThanTakesTheRest", "ab<c d", ScriptBodies::AsMarkup, "Text@0-2 Unclosed@2-6"},
    {"LessThanInTextOpensATagUpToTheFirstGreaterThan", "if a<b and c>d>", ScriptBodies::AsMarkup,
     "Text@0-4 Tag@4-13:b Text@13-14 Stray@14-15"},
    {"CommentEndsAtTheFirstGreaterThan", "<!-- a > b -->", ScriptBodies::AsMarkup,
     "Comment@0-8 Text@8-13 Stray@13-14"},
    {"CommentThatNeverEnds", "a<!-- b", ScriptBodies::AsMarkup, "Text@0-1 Unclosed@1-7"},
    {"CdataLosesItsBracketsOnlyInsideIt", "<![CDATA[a]b]]>]]>", ScriptBodies::AsMarkup,
     "CdataOpen@0-9 Text@9-10 Text@10-12 CdataClose@12-15 Text@15-17 Stray@17-18"},
    {"RawScriptRunsToItsEndTagInAnyCase", "<script>a='</b>'</SCRIPT>x", ScriptBodies::Raw,
     "Tag@0-8:script Script@8-16 Tag@16-25:/SCRIPT Text@25-26"},
    {"ScriptAsMarkupHasItsTags", "<script>a='</b>'</SCRIPT>x", ScriptBodies::AsMarkup,
     "Tag@0-8:script Text@8-11 Tag@11-15:/b Text@15-16 Tag@16-25:/SCRIPT Text@25-26"},
    {"SelfClosedOrEmptyStyleHasNoBody", "<STYLE/><style></style>", ScriptBodies::Raw,
     "Tag@0-8:STYLE Tag@8-15:style Tag@15-23:/style"},
    {"RawStyleNeverClosedRunsToTheEnd", "<Style>p{}", ScriptBodies::Raw, "Tag@0-7:Style Script@7-10"},
    {"NulBytesAreTextAndEndANameLikeBlanks", std::string("a\0b<i\0x>", 8), ScriptBodies::AsMarkup,
     "Text@0-3 Tag@3-8:i"},
    {"ReferencesEndAtTheirSemicolonCloseBy", "&amp;&x y;&&#233;&abcdefgh;&abcdefghi;", ScriptBodies::AsMarkup,
     "Ref@0-5 Ref@5-6 Text@6-10 Ref@10-11 Ref@11-17 Ref@17-27 Ref@27-28 Text@28-38"},
    {"LongTextComesInPieces", std::string(300, 'a') + "<b>", ScriptBodies::AsMarkup,
     "Text@0-256 Text@256-300 Tag@300-303:b"},
};

class ScannerTokens : public testing::TestWithParam<TokenRow> {};

TEST_P(ScannerTokens, GivesEachTokenWithItsBytes) {
    const TokenRow& row = GetParam();
    EXPECT_EQ(Tokens(row.page, row.scripts), row.tokens);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScannerTokens, testing::ValuesIn(kTokenRows), test::RowName{});

// Each attribute with a value, as name=value.
std::string Attributes(std::string_view page) {
    HtmlToken tag;
    if (!TagAt(page, 0, tag)) return "no tag";
    std::string out;
    // An attribute without a value does not reach the callback, which is why checked is absent
    // from the expected text below. Values come as offsets, so they are cut from the page that
    // TagAt read.
    ForEachAttribute(page, tag, [&](const HtmlAttribute& attribute) {
        if (!out.empty()) out += ' ';
        out += std::string(attribute.name) + "=" +
               std::string(page.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin));
    });
    // The prefix keeps its blank even when no attribute follows it, as the br tag below shows.
    return (tag.selfClosing ? "self-closing " : "") + out;
}

TEST(ScannerAttributes, QuotedBareSpacedAndWithout) {
    EXPECT_EQ(Attributes("<a HREF = /x/ title='y \"z' checked data-n=\"1\">"),
              "HREF=/x/ title=y \"z data-n=1");
    // A quote never closed runs to the end of the tag; a bare value keeps a "/" before ">".
    EXPECT_EQ(Attributes("<img alt=\"never src=a.png/>"), "self-closing alt=never src=a.png/");
    EXPECT_EQ(Attributes("<br/>"), "self-closing ");
    EXPECT_EQ(Attributes("<a href=x"), "no tag");
}

// Letter case may differ but length may not: one letter more or fewer is no match.
TEST(ScannerNames, MatchInAnyLetterCaseOnly) {
    EXPECT_TRUE(IsNamed("ScRiPt", "script"));
    EXPECT_FALSE(IsNamed("scripts", "script"));
    EXPECT_FALSE(IsNamed("scrip", "script"));
}

} // namespace
} // namespace zorvel
