#include "http/ShownAddress.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(ShownAddress, NeverTheUserInformation) {
    const struct {
        const char* url;
        const char* hostAndPath; // the tip
        const char* whole;       // reports and links: the scheme as written
        const char* host;        // a caption
    } cases[] = {
        {"http://exemple.fr/une", "exemple.fr/une", "http://exemple.fr/une", "exemple.fr"},
        {"HTTPS://exemple.fr", "exemple.fr", "HTTPS://exemple.fr", "exemple.fr"},
        {"exemple.fr/une", "exemple.fr/une", "exemple.fr/une", "exemple.fr"},
        {"http://127.0.0.1:8080/x", "127.0.0.1:8080/x", "http://127.0.0.1:8080/x", "127.0.0.1:8080"},
        {"http://moi:secret@exemple.fr/une", "exemple.fr/une", "http://***@exemple.fr/une", "exemple.fr"},
        {"http://moi@exemple.fr:81/", "exemple.fr:81/", "http://***@exemple.fr:81/", "exemple.fr:81"},
        // A password may hold an '@' of its own; the host follows the last one.
        {"http://moi:se@cret@exemple.fr/une", "exemple.fr/une", "http://***@exemple.fr/une", "exemple.fr"},
        {"moi:secret@exemple.fr", "exemple.fr", "***@exemple.fr", "exemple.fr"},
        // Or a '/', '#' or '?', which end the user information for libcurl, though not for the
        // user who typed them.
        {"http://moi:se/cret@exemple.fr/une", "exemple.fr/une", "http://***@exemple.fr/une", "exemple.fr"},
        {"http://moi:/secret@exemple.fr/une", "exemple.fr/une", "http://***@exemple.fr/une", "exemple.fr"},
        {"moi:se#cret@exemple.fr/une", "exemple.fr/une", "***@exemple.fr/une", "exemple.fr"},
        {"moi:se?cret@exemple.fr/une", "exemple.fr/une", "***@exemple.fr/une", "exemple.fr"},
        {"moi:2024/x@exemple.fr", "exemple.fr", "***@exemple.fr", "exemple.fr"},
        {"moi:se%2Fcret@exemple.fr/", "exemple.fr/", "***@exemple.fr/", "exemple.fr"},
        // libcurl skips a third slash, and reads the user information after it.
        {"http:///moi:secret@exemple.fr/une", "exemple.fr/une", "http:///***@exemple.fr/une", "exemple.fr"},
        {"/moi@exemple.fr", "exemple.fr", "/***@exemple.fr", "exemple.fr"},
        {"http://[::1]:8080/x", "[::1]:8080/x", "http://[::1]:8080/x", "[::1]:8080"},
        {"http://moi:secret@[::1]/x", "[::1]/x", "http://***@[::1]/x", "[::1]"},
        // An '@' in a path, a query or a fragment is no user information, for libcurl either.
        {"exemple.fr/@redaction", "exemple.fr/@redaction", "exemple.fr/@redaction", "exemple.fr"},
        {"http://exemple.fr/auteurs/@moi", "exemple.fr/auteurs/@moi", "http://exemple.fr/auteurs/@moi",
         "exemple.fr"},
        {"http://exemple.fr/une?auteur=moi@x.fr", "exemple.fr/une", "http://exemple.fr/une?auteur=moi@x.fr",
         "exemple.fr"},
        {"exemple.fr?auteur=moi@x.fr", "exemple.fr", "exemple.fr?auteur=moi@x.fr", "exemple.fr"},
        {"https://exemple.fr/une#@haut", "exemple.fr/une", "https://exemple.fr/une#@haut", "exemple.fr"},
        {"http://moi:secret@exemple.fr/@redaction", "exemple.fr/@redaction",
         "http://***@exemple.fr/@redaction", "exemple.fr"},
        {"moi@exemple.fr/une?auteur=moi@x.fr#@haut", "exemple.fr/une",
         "***@exemple.fr/une?auteur=moi@x.fr#@haut", "exemple.fr"},
        {"http://moi:se@cret@exemple.fr/une?auteur=moi@x.fr", "exemple.fr/une",
         "http://***@exemple.fr/une?auteur=moi@x.fr", "exemple.fr"},
        // After a port, an '@' reads as ending a password: such an address is refused where it is
        // written, and shown from its last '@' on only.
        {"http://exemple.fr:8080/auteurs/@moi", "moi", "http://***@moi", "moi"},
        {"http://exemple.fr/une?jeton=secret#haut", "exemple.fr/une",
         "http://exemple.fr/une?jeton=secret#haut", "exemple.fr"},
        {"http://exemple.fr/redirige?vers=http://autre.fr", "exemple.fr/redirige",
         "http://exemple.fr/redirige?vers=http://autre.fr", "exemple.fr"},
        // What libcurl cannot read is shown up to where it stops being an address.
        {"http://moi:se cret@exemple.fr:8o/une", "exemple.fr:8o", "http://***@exemple.fr:8o",
         "exemple.fr:8o"},
        {"http://exemple.fr/une\r\nX=1", "exemple.fr", "http://exemple.fr", "exemple.fr"},
        {"", "", "", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ShownAddress(row.url), row.hostAndPath) << row.url;
        EXPECT_EQ(ShownAddress(row.url, AddressPart::Whole), row.whole) << row.url;
        EXPECT_EQ(ShownAddress(row.url, AddressPart::Host), row.host) << row.url;
    }
}

// A link is shown as a click gives it to the browser, even what libcurl cannot read.
TEST(ShownAddress, WrittenIsTheWholeTextWithoutTheUserInformation) {
    const struct {
        const char* url;
        const char* written;
    } cases[] = {
        {"http://exemple.fr/une\tdeux\r\nX=1", "http://exemple.fr/une\tdeux\r\nX=1"},
        {"exemple.fr/une deux/@moi?a=b@c", "exemple.fr/une deux/@moi?a=b@c"},
        {"Http://moi:se cret@exemple.fr:8o/une\n", "Http://***@exemple.fr:8o/une\n"},
        {"https://moi:se/cret@exemple.fr/", "https://***@exemple.fr/"},
        {"", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ShownAddress(row.url, AddressPart::Written), row.written) << row.url;
}

TEST(ShownLink, ResolvedThenShownWithoutUserInformation) {
    const struct {
        const char* page;
        const char* link;
        const char* shown;
    } cases[] = {
        {"exemple.fr/une/", "deux.html", "http://exemple.fr/une/deux.html"},
        {"http://exemple.fr/une/", "/deux.html", "http://exemple.fr/deux.html"},
        // libcurl cannot read this page address: nothing is shown, no piece of the password either.
        {"moi:se/cret@exemple.fr/une/", "/deux.html", ""},
        {"moi:secret@exemple.fr/une/", "deux.html", "http://***@exemple.fr/une/deux.html"},
        {"exemple.fr/une/", "javascript:alert(1)", ""},
        {"exemple.fr/une/", "https://moi:secret@autre.fr/x", "https://***@autre.fr/x"},
    };
    for (const auto& row : cases) {
        SearchScript script(2);
        script[0].searchType = PageEntry;
        script[0].value = row.page;
        script[1].searchType = LinkEntry;
        EXPECT_EQ(ShownLink(script, 1, row.link), row.shown) << row.page << " " << row.link;
    }
}

} // namespace
} // namespace zorvel
