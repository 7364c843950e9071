#include "pagetext/PageEncoding.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using namespace std::string_literals;

// "café €" in UTF-8 and in Windows-1252.
const std::string kUtf8 = "caf\xC3\xA9 \xE2\x82\xAC";
const std::string kCp1252 = "caf\xE9 \x80";

struct Case {
    const char* what;
    std::string body;
    std::string contentType;
    std::string expected;
};

void Check(const Case& c) {
    EXPECT_EQ(PageToCp1252(c.body, c.contentType), c.expected) << c.what;
}

TEST(PageEncoding, TheHeadersCharset) {
    const Case cases[] = {
        {"utf-8", kUtf8, "text/html; charset=utf-8", kCp1252},
        {"any case, quoted, spaced", kUtf8, "text/html;  Charset = \"UTF-8\"", kCp1252},
        {"utf8 spelling", kUtf8, "text/html; charset=utf8", kCp1252},
        {"no Windows-1252 form", "snow \xE2\x98\x83 \xE6\x97\xA5", "text/html; charset=UTF-8", "snow ? ?"},
        {"malformed bytes in a utf-8 page", "caf\xE9", "text/html; charset=utf-8", "caf?"},
        {"bytes are bytes, NUL too", "a\0\xC3\xA9\0"s, "text/html; charset=utf-8", "a\0\xE9\0"s},
        {"windows-1252 is taken as it is", kUtf8, "text/html; charset=windows-1252", kUtf8},
        {"iso-8859-1 too", kUtf8, "text/html; charset=ISO-8859-1", kUtf8},
        {"latin1 too", kUtf8, "text/html; charset=latin1", kUtf8},
        {"us-ascii too", kUtf8, "text/html; charset=US-ASCII", kUtf8},
        {"other labels too", kUtf8, "text/html; charset=koi8-r", kUtf8},
        {"the header wins over the page", "<meta charset=utf-8>" + kUtf8, "text/html; charset=windows-1252",
         "<meta charset=utf-8>" + kUtf8},
        {"byte order mark beats the header", "\xEF\xBB\xBF" + kUtf8, "text/html; charset=windows-1252",
         kCp1252},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(PageEncoding, TheHeadsMetaTags) {
    const std::string invalidUtf8 = "caf\xE9";
    const Case cases[] = {
        {"meta charset", "<head><meta charset=\"utf-8\"></head>" + kUtf8, "text/html",
         "<head><meta charset=\"utf-8\"></head>" + kCp1252},
        {"upper case, unquoted, self-closing", "<META CHARSET=UTF-8 />" + kUtf8, "",
         "<META CHARSET=UTF-8 />" + kCp1252},
        {"http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + invalidUtf8, "text/html",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">caf?"},
        {"http-equiv after content, single quotes",
         "<meta content='text/html;charset=UTF-8' http-equiv=content-type>" + invalidUtf8, "",
         "<meta content='text/html;charset=UTF-8' http-equiv=content-type>caf?"},
        {"a meta that says windows-1252", "<meta charset=windows-1252>" + kUtf8, "",
         "<meta charset=windows-1252>" + kUtf8},
        // Only the page's own tags declare: not a comment's, nor a script's text.
        {"a meta in a comment", "<!-- <meta charset=utf-8> --><meta charset=windows-1252>" + kUtf8, "",
         "<!-- <meta charset=utf-8> --><meta charset=windows-1252>" + kUtf8},
        {"a meta a script writes",
         "<script>document.write('<meta charset=utf-8>')</script><meta charset=windows-1252>" + kUtf8, "",
         "<script>document.write('<meta charset=utf-8>')</script><meta charset=windows-1252>" + kUtf8},
        // The next ones declare nothing, and their bytes are not UTF-8: they stay as they are.
        {"content without http-equiv", "<meta name=x content=\"charset=utf-8\">" + invalidUtf8, "",
         "<meta name=x content=\"charset=utf-8\">" + invalidUtf8},
        {"a meta in the body", "<head></head><body><meta charset=utf-8>" + invalidUtf8, "",
         "<head></head><body><meta charset=utf-8>" + invalidUtf8},
        {"not a meta tag", "<metadata charset=utf-8>" + invalidUtf8, "",
         "<metadata charset=utf-8>" + invalidUtf8},
        {"too far down", std::string(70'000, ' ') + "<meta charset=utf-8>" + invalidUtf8, "",
         std::string(70'000, ' ') + "<meta charset=utf-8>" + invalidUtf8},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(PageEncoding, PagesThatDeclareNothing) {
    const Case cases[] = {
        {"well-formed UTF-8 with non-ASCII", "<p>" + kUtf8, "text/html", "<p>" + kCp1252},
        {"Windows-1252 bytes", "<p>" + kCp1252, "text/html", "<p>" + kCp1252},
        {"plain ASCII", "<p>cafe</p>", "", "<p>cafe</p>"},
        {"empty", "", "", ""},
        {"byte order mark", "\xEF\xBB\xBF" + kUtf8, "", kCp1252},
    };
    for (const auto& c : cases)
        Check(c);
}

} // namespace
} // namespace zorvel
