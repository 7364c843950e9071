/*
 * Feeds raw page bytes and a Content-Type header to PageToText and compares the UTF-8 that comes
 * back. Together the rows fix an order of choice: a byte order mark, then the header's charset,
 * then a meta tag in the head, and last the bytes themselves, read as UTF-8 when well formed and
 * as Windows-1252 when not. Each test passes its table to Check row by row. Tags stay in the
 * expected text, since only the encoding changes.
 */
#include "pagetext/PageEncoding.h"

#include "base/Cp1252.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using namespace std::string_literals;

// "café €" in UTF-8 and in Windows-1252.
const std::string kUtf8 = "café €";
// Here é is the single byte E9 and the euro sign is 80. A hex escape takes in every hex digit
// after it, so the blank also serves to end the first one.
const std::string kCp1252 = "caf\xE9 \x80";

struct Case {
    const char* what;
    std::string body;
    std::string contentType;
    std::string expected;
};

// A failed row is reported under its what and the loop goes on, as EXPECT_EQ does not end the
// test.
void Check(const Case& c) {
    EXPECT_EQ(PageToText(c.body, c.contentType), c.expected) << c.what;
}

TEST(PageEncoding, TheHeadersCharset) {
    // An unknown label falls back to Windows-1252 without an error. A declared utf-8 holds even
    // for malformed bytes, where the lone E9 becomes U+FFFD. A byte order mark is dropped from the
    // text.
    const Case cases[] = {
        {"utf-8", kUtf8, "text/html; charset=utf-8", kUtf8},
        {"any case, quoted, spaced", kUtf8, "text/html;  Charset = \"UTF-8\"", kUtf8},
        {"utf8 spelling", kUtf8, "text/html; charset=utf8", kUtf8},
        {"no Windows-1252 form", "snow ☃ 日", "text/html; charset=UTF-8", "snow ☃ 日"},
        {"malformed bytes in a utf-8 page", "caf\xE9", "text/html; charset=utf-8", "caf\uFFFD"},
        {"bytes are bytes, NUL too", "a\0é\0"s, "text/html; charset=utf-8", "a\0é\0"s},
        {"windows-1252", kCp1252, "text/html; charset=windows-1252", kUtf8},
        {"iso-8859-1 is windows-1252", kCp1252, "text/html; charset=ISO-8859-1", kUtf8},
        {"latin1 too", kCp1252, "text/html; charset=latin1", kUtf8},
        {"us-ascii too", kCp1252, "text/html; charset=US-ASCII", kUtf8},
        {"an unknown label too", kCp1252, "text/html; charset=x-nobody-knows", kUtf8},
        {"the header wins over the page", "<meta charset=utf-8>" + kCp1252, "text/html; charset=windows-1252",
         "<meta charset=utf-8>" + kUtf8},
        {"byte order mark beats the header", "\xEF\xBB\xBF" + kUtf8, "text/html; charset=windows-1252",
         kUtf8},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(PageEncoding, TheHeadsMetaTags) {
    // Tells the two readings apart: as UTF-8 the lone E9 becomes U+FFFD, as Windows-1252 it
    // becomes é. Well-formed UTF-8 would not do, because a page that declares nothing is then read
    // as UTF-8 anyway and a row would pass with its meta ignored.
    const std::string invalidUtf8 = "caf\xE9";
    // In the windows-1252 row the body really is UTF-8, yet the declaration is obeyed: the two
    // bytes of é, C3 and A9, become the two characters Ã and ©.
    const Case cases[] = {
        {"meta charset", "<head><meta charset=\"utf-8\"></head>" + kUtf8, "text/html",
         "<head><meta charset=\"utf-8\"></head>" + kUtf8},
        {"upper case, unquoted, self-closing", "<META CHARSET=UTF-8 />" + kUtf8, "",
         "<META CHARSET=UTF-8 />" + kUtf8},
        {"http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + invalidUtf8, "text/html",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">caf\uFFFD"},
        {"http-equiv after content, single quotes",
         "<meta content='text/html;charset=UTF-8' http-equiv=content-type>" + invalidUtf8, "",
         "<meta content='text/html;charset=UTF-8' http-equiv=content-type>caf\uFFFD"},
        {"a meta that says windows-1252", "<meta charset=windows-1252>" + kUtf8, "",
         "<meta charset=windows-1252>" + Windows1252ToUtf8(kUtf8)},
        // Only the page's own tags declare: not a comment's, nor a script's text.
        {"a meta in a comment", "<!-- <meta charset=utf-8> --><meta charset=windows-1252>" + kCp1252, "",
         "<!-- <meta charset=utf-8> --><meta charset=windows-1252>" + kUtf8},
        {"a meta a script writes",
         "<script>document.write('<meta charset=utf-8>')</script><meta charset=windows-1252>" + kCp1252, "",
         "<script>document.write('<meta charset=utf-8>')</script><meta charset=windows-1252>" + kUtf8},
        // The next ones declare nothing, and their bytes are not UTF-8: they read as Windows-1252.
        {"content without http-equiv", "<meta name=x content=\"charset=utf-8\">" + invalidUtf8, "",
         "<meta name=x content=\"charset=utf-8\">café"},
        {"a meta in the body", "<head></head><body><meta charset=utf-8>" + invalidUtf8, "",
         "<head></head><body><meta charset=utf-8>café"},
        {"not a meta tag", "<metadata charset=utf-8>" + invalidUtf8, "", "<metadata charset=utf-8>café"},
        {"too far down", std::string(70'000, ' ') + "<meta charset=utf-8>" + invalidUtf8, "",
         std::string(70'000, ' ') + "<meta charset=utf-8>café"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(PageEncoding, PagesThatDeclareNothing) {
    const Case cases[] = {
        {"well-formed UTF-8 with non-ASCII", "<p>" + kUtf8, "text/html", "<p>" + kUtf8},
        {"Windows-1252 bytes", "<p>" + kCp1252, "text/html", "<p>" + kUtf8},
        {"plain ASCII", "<p>cafe</p>", "", "<p>cafe</p>"},
        {"empty", "", "", ""},
        {"byte order mark", "\xEF\xBB\xBF" + kUtf8, "", kUtf8},
    };
    for (const auto& c : cases)
        Check(c);
}

// Pages in the legacy encodings of other scripts, decoded from the charset they declare.
TEST(PageEncoding, LegacyEncodings) {
    // Some literals are split because a letter from a to f right after a hex escape would be taken
    // into it: F3 followed by d would read as F3D. In Shift_JIS the bytes 80 and FF give one
    // U+FFFD each, and so does a lead byte 93 with nothing after it.
    const Case cases[] = {
        {"iso-8859-2",
         "\xA3\xF3"
         "d\xBC",
         "text/html; charset=iso-8859-2", "Łódź"},
        {"latin2 in a meta", "<meta charset=latin2>Vu\xE8i\xE6", "", "<meta charset=latin2>Vučić"},
        {"koi8-r", "\xF2\xCF\xD3\xD3\xC9\xD1", "text/html; charset=KOI8-R", "Россия"},
        {"windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0", "text/html; charset=windows-1251", "Москва"},
        {"iso-8859-7", "\xC1\xE8\xDE\xED\xE1", "text/html; charset=iso-8859-7", "Αθήνα"},
        {"iso-8859-9 is windows-1254",
         "Erdo\xF0"
         "an",
         "text/html; charset=iso-8859-9", "Erdoğan"},
        {"shift_jis", "\x93\xFA\x96\x7B", "text/html; charset=Shift_JIS", "日本"},
        {"euc-jp", "\xC6\xFC\xCB\xDC", "text/html; charset=euc-jp", "日本"},
        {"gb2312 is gb18030", "\xD6\xD0\xCE\xC4", "text/html; charset=gb2312", "中文"},
        {"a byte the encoding lacks",
         "a\x80\xFF"
         "b",
         "text/html; charset=shift_jis", "a\uFFFD\uFFFDb"},
        {"a sequence the page cuts short", "ab\x93", "text/html; charset=shift_jis", "ab\uFFFD"},
    };
    for (const auto& c : cases)
        Check(c);
}

} // namespace
} // namespace zorvel
