/*
 * Feeds OPML documents to the reader, as text in memory and as files on disk, and checks either
 * the list of feeds it gives or the French message it refuses with. Two tables hold most of the
 * cases and drive one parameterized test each; their expected captions and addresses go through
 * FromUtf8 first, to be in the form the reader returns. The remaining tests build their input in
 * code to reach the limits of depth, feed count, file size and file kind.
 */
#include "feeds/OpmlReader.h"

#include "base/Cp1252.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zorvel {
namespace {

// Puts the body into an otherwise whole document without escaping it, so a case can leave a folder
// open or close one too many and have that as its only flaw.
std::string Opml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml "
           "version=\"2.0\"><head><title>Abonnements</title>"
           "</head><body>" +
           body + "</body></opml>\n";
}

// Texts in UTF-8; the reader gives Windows-1252.
struct FeedRow {
    const char* caption;
    const char* address;
};

struct ListCase {
    const char* name;
    std::string file;
    // In file order, as whole vectors are compared. Empty stands for a document that is read well
    // and holds no feed, not for a refusal.
    std::vector<FeedRow> feeds;
};

// Title wins over text: "court" with the title "Le Courrier" gives "Le Courrier". The address
// attribute counts as xmlUrl, xmlURL or xmlurl, and an outline that has one is a feed even without
// a type, as "Sport" is.
const ListCase kLists[] = {
    {"Opml1Flat",
     "<?xml version=\"1.0\"?><opml version=\"1.0\"><head></head><body>"
     "<outline text=\"Le Lac\" type=\"rss\" xmlUrl=\"http://lac.fr/rss\"/>"
     "<outline text=\"Les Monts\" type=\"rss\" xmlUrl=\"https://monts.fr/atom.xml\"/></body></opml>",
     {{"Le Lac", "http://lac.fr/rss"}, {"Les Monts", "https://monts.fr/atom.xml"}}},
    {"Opml2NestedFoldersInFileOrder",
     Opml("<outline text=\"Actualité\"><outline text=\"Région\">"
          "<outline type=\"rss\" text=\"court\" title=\"Le Courrier\" xmlUrl=\"http://courrier.fr/flux\" "
          "htmlUrl=\"http://courrier.fr/\"/></outline>"
          "<outline type=\"rss\" text=\"Le Soir\" xmlURL=\"http://soir.fr/rss\"></outline></outline>"
          "<outline text=\"Sport\" xmlurl=\"http://sport.fr/rss\"/>"),
     {{"Le Courrier", "http://courrier.fr/flux"},
      {"Le Soir", "http://soir.fr/rss"},
      {"Sport", "http://sport.fr/rss"}}},
    {"FeedWithoutXmlUrlKeptFoldersAndLinksLeftOut",
     Opml("<outline text=\"Dossier vide\"/><outline type=\"link\" text=\"Un lien\" url=\"http://lien.fr/\"/>"
          "<outline type=\"RSS\" text=\"Sans adresse\"/>"),
     {{"Sans adresse", ""}}},
    {"EntitiesInTitlesAndAddresses",
     Opml("<outline type=\"rss\" title=\"Caf&#233; &amp; Cie &lt;b&gt; l&apos;&#x2019;\" "
          "xmlUrl=\"http://cafe.fr/rss?a=1&amp;b=2\"/>"),
     {{"Café & Cie <b> l'’", "http://cafe.fr/rss?a=1&b=2"}}},
    // A caption is one line, and never a terminal's escape.
    {"ControlCharactersInTitlesAsSpaces",
     Opml("<outline type=\"rss\" title=\"Le&#13;&#10;Lac&#27;[2J\tici\" xmlUrl=\"http://lac.fr/rss\"/>"),
     {{"Le  Lac [2J ici", "http://lac.fr/rss"}}},
    {"DeclaredEntityNeverExpanded",
     "<?xml version=\"1.0\"?><!DOCTYPE opml [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">"
     "<!ENTITY lol \"lol\">]><opml version=\"2.0\"><body>"
     "<outline type=\"rss\" text=\"&xxe;&lol;\" xmlUrl=\"http://x.fr/&xxe;\"/></body></opml>",
     {{"&xxe;&lol;", "http://x.fr/&xxe;"}}},
    {"SpacesAroundValuesAndTagNamesInCapitals",
     "<OPML><BODY><OUTLINE TYPE='rss' TEXT=' Le Lac ' XMLURL=' http://lac.fr/rss '/></BODY></OPML>",
     {{"Le Lac", "http://lac.fr/rss"}}},
    {"NoFeedAtAll", Opml(""), {}},
};

class OpmlLists : public testing::TestWithParam<ListCase> {};

TEST_P(OpmlLists, GiveEachFeedWithItsCaptionInFileOrder) {
    const auto feeds = ReadOpml(GetParam().file);
    // Stops the test on a refusal, because *feeds below needs a value.
    ASSERT_TRUE(feeds) << feeds.error().message;
    std::vector<OpmlFeed> expected;
    for (const auto& row : GetParam().feeds)
        expected.push_back({FromUtf8(row.caption), FromUtf8(row.address)});
    EXPECT_EQ(*feeds, expected);
}

INSTANTIATE_TEST_SUITE_P(Opml, OpmlLists, testing::ValuesIn(kLists), test::RowName{});

struct BrokenCase {
    const char* name;
    std::string file;
    const char* message;
};

// Text without an opml element gets one and the same refusal, even when it holds an outline with
// an address. A cut file gets one of two messages: one when it ends within a tag, another when its
// last tag is whole but </opml> never comes.
const BrokenCase kBroken[] = {
    {"Empty", "", "Ce fichier n'est pas une liste de flux OPML."},
    {"AWebPage", "<!DOCTYPE html><html><body><outline xmlUrl=\"http://x.fr/\"/></body></html>",
     "Ce fichier n'est pas une liste de flux OPML."},
    {"CutInsideATag", "<opml><body><outline type=\"rss\" xmlUrl=\"http://x.f",
     "Le fichier OPML est incomplet : une balise n'y est pas fermée."},
    {"CutBetweenTags", "<opml><body><outline type=\"rss\" xmlUrl=\"http://x.fr/\"/>",
     "Le fichier OPML est incomplet : il s'arrête avant </opml>."},
    {"FolderNeverClosed", Opml("<outline text=\"Dossier\"><outline xmlUrl=\"http://x.fr/\"/>"),
     "Le fichier OPML est mal formé : un dossier n'y est pas fermé."},
    {"ClosesMoreThanItOpens", Opml("<outline xmlUrl=\"http://x.fr/\"/></outline>"),
     "Le fichier OPML est mal formé : une balise </outline> n'y ferme rien."},
};

class BrokenOpml : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenOpml, IsToldAndGivesNoFeed) {
    const auto feeds = ReadOpml(GetParam().file);
    ASSERT_FALSE(feeds);
    // Compared as it stands, without the FromUtf8 that the feeds' texts go through.
    EXPECT_EQ(feeds.error().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Opml, BrokenOpml, testing::ValuesIn(kBroken), test::RowName{});

std::string Outlines(std::size_t count) {
    std::string body;
    for (std::size_t i = 0; i < count; ++i)
        body += "<outline type=\"rss\" text=\"f\" xmlUrl=\"http://x.fr/" + std::to_string(i) + "\"/>";
    return Opml(body);
}

TEST(OpmlHostile, NestingAMillionDeepIsReadInOnePass) {
    // One nested call for each folder would be likely to exhaust the stack at this depth. The tags
    // alone come to 19 million bytes, more than the 8 Mo ReadOpmlFile accepts, so that limit must
    // not move into ReadOpml.
    constexpr std::size_t kDepth = 1'000'000;
    std::string body;
    for (std::size_t i = 0; i < kDepth; ++i)
        body += "<outline>";
    body += "<outline type=\"rss\" text=\"Au fond\" xmlUrl=\"http://fond.fr/rss\"/>";
    for (std::size_t i = 0; i < kDepth; ++i)
        body += "</outline>";
    const auto feeds = ReadOpml(Opml(body));
    ASSERT_TRUE(feeds) << feeds.error().message;
    EXPECT_EQ(*feeds, (std::vector<OpmlFeed>{{"Au fond", "http://fond.fr/rss"}}));
}

TEST(OpmlHostile, MoreFeedsThanAnyReaderExportsAreRefusedWhole) {
    // The limit itself is still accepted; one feed more fails the whole reading instead of giving
    // a shortened list. The message below spells out 1000, so it has to follow any change of the
    // constant.
    const auto most = ReadOpml(Outlines(kMostOpmlFeeds));
    ASSERT_TRUE(most);
    EXPECT_EQ(most->size(), kMostOpmlFeeds);
    const auto more = ReadOpml(Outlines(kMostOpmlFeeds + 1));
    ASSERT_FALSE(more);
    EXPECT_EQ(more.error().message, "Le fichier OPML compte plus de 1000 flux.");
}

// Files as exported, in their own encodings, and what is no file to read.
TEST(OpmlFile, ReadsTheEncodingItDeclaresAndRefusesWhatIsNoListFile) {
    test::TempFolder folder;
    const std::string feed = "<outline type=\"rss\" text=\"Caf\xc3\xa9\" xmlUrl=\"http://cafe.fr/\"/>";
    folder.Write("utf8.opml", Opml(feed));
    folder.Write("latin1.opml",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><opml><body>"
                 "<outline type=\"rss\" text=\"Caf\xe9\" xmlUrl=\"http://cafe.fr/\"/></body></opml>");
    // Both files must give this same caption, though é is the two bytes C3 A9 in the first and the
    // single byte E9 in the second.
    const std::vector<OpmlFeed> cafe{{FromUtf8("Café"), "http://cafe.fr/"}};
    for (const char* name : {"utf8.opml", "latin1.opml"}) {
        const auto feeds = ReadOpmlFile(folder.Path() / name);
        ASSERT_TRUE(feeds) << name << ": " << feeds.error().message;
        EXPECT_EQ(*feeds, cafe) << name;
    }

    // The padding alone is as long as the limit, so the tags around it push the file over. The
    // feed is well formed, which leaves size as the only ground for refusal.
    folder.Write("huge.opml", Opml(std::string(kLargestOpmlFile, ' ') + feed));
    std::filesystem::create_directory(folder.Path() / "dossier.opml");
    // An ordinary open for reading waits until a pipe has a writer, and none comes here: a reader
    // that did not look at the kind of file first would hang this test.
    ASSERT_EQ(mkfifo((folder.Path() / "tube.opml").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"huge.opml", "huge.opml dépasse 8 Mo : ce n'est pas une liste de flux."},
        {"dossier.opml", "dossier.opml n'est pas un fichier ordinaire."},
        {"tube.opml", "tube.opml n'est pas un fichier ordinaire."},
        {"absent.opml", "absent.opml ne peut être lu ("},
    };
    for (const auto& file : refused) {
        const auto feeds = ReadOpmlFile(folder.Path() / file.name);
        ASSERT_FALSE(feeds) << file.name;
        // rfind from position 0 matches only at the very start. This lets the message for
        // absent.opml go on after its parenthesis with a reason the test does not fix.
        EXPECT_EQ(feeds.error().message.rfind(file.message, 0), 0u) << feeds.error().message;
    }
}

} // namespace
} // namespace zorvel
