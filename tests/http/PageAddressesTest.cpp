#include "http/PageAddresses.h"

#include "base/Cp1252.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace zorvel {
namespace {

struct Resolution {
    const char* name;
    std::string page; // the page's address as requested
    std::string base; // its <base href>, empty when it names none
    std::string link; // as the page writes it, references decoded
    std::string resolved;
};

class ResolvedLink : public testing::TestWithParam<Resolution> {};

TEST_P(ResolvedLink, IsWhereABrowserGoes) {
    EXPECT_EQ(ResolveLink(GetParam().page, GetParam().base, GetParam().link), GetParam().resolved);
}

// The examples of RFC 3986 (5.4) that pages write, and what the band met.
constexpr const char* kRfcBase = "http://a/b/c/d;p?q";
INSTANTIATE_TEST_SUITE_P(
    Rfc3986, ResolvedLink,
    testing::Values(Resolution{"Name", kRfcBase, "", "g", "http://a/b/c/g"},
                    Resolution{"DotName", kRfcBase, "", "./g", "http://a/b/c/g"},
                    Resolution{"Folder", kRfcBase, "", "g/", "http://a/b/c/g/"},
                    Resolution{"FromRoot", kRfcBase, "", "/g", "http://a/g"},
                    Resolution{"OtherHost", kRfcBase, "", "//g", "http://g/"},
                    Resolution{"QueryOnly", kRfcBase, "", "?y", "http://a/b/c/d;p?y"},
                    Resolution{"NameAndQuery", kRfcBase, "", "g?y", "http://a/b/c/g?y"},
                    Resolution{"FragmentOnly", kRfcBase, "", "#s", "http://a/b/c/d;p?q#s"},
                    Resolution{"Empty", kRfcBase, "", "", "http://a/b/c/d;p?q"},
                    Resolution{"Parameters", kRfcBase, "", ";x", "http://a/b/c/;x"},
                    Resolution{"Dot", kRfcBase, "", ".", "http://a/b/c/"},
                    Resolution{"Parent", kRfcBase, "", "../g", "http://a/b/g"},
                    Resolution{"GrandParent", kRfcBase, "", "../../g", "http://a/g"},
                    Resolution{"AboveTheRoot", kRfcBase, "", "../../../g", "http://a/g"},
                    Resolution{"DotsInside", kRfcBase, "", "g/./h/../i", "http://a/b/c/g/i"},
                    Resolution{"DotsInQueryStay", kRfcBase, "", "g?y/../x", "http://a/b/c/g?y/../x"},
                    Resolution{"DotsInFragmentStay", kRfcBase, "", "g#s/../x", "http://a/b/c/g#s/../x"},
                    Resolution{"NamesThatAreNotDots", kRfcBase, "", "..g", "http://a/b/c/..g"}),
    test::RowName{});

INSTANTIATE_TEST_SUITE_P(
    Pages, ResolvedLink,
    testing::Values(
        Resolution{"QueryWithAmpersand", "http://site/news/", "", "/a?x=1&y=2", "http://site/a?x=1&y=2"},
        Resolution{"ProtocolRelative", "http://site/news/", "", "//cdn.test/p", "http://cdn.test/p"},
        Resolution{"ProtocolRelativeOnHttps", "https://site/news/", "", "//cdn.test/p", "https://cdn.test/p"},
        Resolution{"HttpsPageKeepsItsScheme", "https://site/news/a.html", "", "b.html",
                   "https://site/news/b.html"},
        Resolution{"PageQueryGivesWayToTheLinks", "http://site/list.php?page=1", "", "?page=2",
                   "http://site/list.php?page=2"},
        Resolution{"NotAFolderWithoutItsSlash", "http://annonces.test/liste.php", "", "annonce.php?id=5",
                   "http://annonces.test/annonce.php?id=5"},
        Resolution{"HostOnly", "http://site", "", "a.html", "http://site/a.html"},
        Resolution{"AbsoluteInAnyCase", "http://site/", "", "HTTPS://Other.test/x", "https://Other.test/x"},
        Resolution{"TabsAndLineBreaksDropped", "http://site/", "", "/a\t/b\r\n/c", "http://site/a/b/c"},
        Resolution{"EndsTrimmed", "http://site/", "", " \r\n\t /a.html \n", "http://site/a.html"},
        Resolution{"SpaceInsideEncoded", "http://site/", "", "/a b?c d", "http://site/a%20b?c%20d"},
        Resolution{"BaseNamesAnotherFolder", "http://site/news/", "http://static.test/fr/", "a.html",
                   "http://static.test/fr/a.html"},
        Resolution{"RelativeBase", "http://site/news/today/", "../archive/", "a.html",
                   "http://site/news/archive/a.html"},
        Resolution{"BaseOfAnotherSchemePassedOver", "http://site/news/", "javascript:x()", "a.html",
                   "http://site/news/a.html"},
        Resolution{"RootLinkUnderBase", "http://site/news/", "https://other.test/x/", "/a",
                   "https://other.test/a"},
        Resolution{"PageUserInformationKept", "http://anne:pw@site/news/", "", "a.html",
                   "http://anne:pw@site/news/a.html"},
        Resolution{"AtSignInThePassword", "http://anne:p@ss@site/news/", "", "a.html",
                   "http://anne:p%40ss@site/news/a.html"},
        Resolution{"JavascriptRefused", "http://site/", "", "javascript:open('x')", ""},
        Resolution{"MailtoRefused", "http://site/", "", "mailto:a@b.test", ""},
        Resolution{"FileRefusedInAnyCase", "http://site/", "", " FILE:///etc/passwd", ""},
        Resolution{"DataRefused", "http://site/", "", "data:text/html,<b>x</b>", ""},
        Resolution{"UnreadableLink", "http://site/", "", "http://a b/x", ""},
        Resolution{"PageWithoutScheme", "site/news/", "", "a.html", ""},
        Resolution{"NoPage", "", "", "a.html", ""},
        Resolution{"ColonAfterSlashIsAPath", "http://site/", "", "a/b:c", "http://site/a/b:c"}),
    test::RowName{});

// Accented letters go to the browser as UTF-8, percent-encoded.
TEST(ResolvedLink, AccentsArePercentEncodedAsUtf8) {
    EXPECT_EQ(ResolveLink("http://site/", "", FromUtf8("/été?q=à")), "http://site/%c3%a9t%c3%a9?q=%c3%a0");
}

} // namespace
} // namespace zorvel
