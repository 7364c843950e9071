/*
 * Takes an OPML file from the menu choice to a headline on the band, over scripted web answers.
 * Read() opens the dialog when none is on record and hands it the file; the result splits the
 * outlines into feeds on offer and refused ones with a reason. Import() then takes one tick per
 * offered feed, in the order of the last list read, so a Read() has to come before it. What is
 * ticked goes into monzorvel.ini, and the running band takes up the new entries from there.
 * Start() comes first in each test, because the menu belongs to the running application.
 */
#include "app/AppFixture.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace zorvel {
namespace {

std::string Rss(const std::string& site, const std::vector<std::string>& titles) {
    std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + site + "</title>\n";
    for (std::size_t i = 0; i < titles.size(); ++i)
        feed += "<item><title>" + titles[i] + "</title><link>http://" + site + "/" + std::to_string(i + 1) +
                "</link><guid>" + site + "-" + std::to_string(i + 1) + "</guid></item>\n";
    return feed + "</channel></rss>\n";
}

// "Importer des flux (OPML)…" over the fake platform: a list of two new feeds, one the band
// already reads and one that is no web address.
class ImportFeeds : public test::AppFixture {
protected:
    // The outline "Montagne" only groups two feeds and has no address of its own, so it must show
    // up neither among the feeds nor among the refusals: the tests count two of each.
    ImportFeeds() {
        // Both clients need the answers: the dialog reads the feeds through suggestionHttp, and
        // after the import the fetch cycle asks for them again through pageHttp.
        for (auto* http : {&suggestionHttp, &pageHttp}) {
            http->answers["http://lac.fr/rss"] = {
                Rss("lac.fr", {"Crue du lac", "Barques neuves", "Fin des glaces"})};
            http->answers["http://mont.fr/rss"] = {Rss("mont.fr", {"Col ouvert", "Refuge complet"})};
        }
        folder.Write(
            "abonnements.opml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><opml version=\"2.0\"><body>"
            "<outline text=\"Montagne\"><outline type=\"rss\" text=\"Le Lac\" xmlUrl=\"http://lac.fr/rss\"/>"
            "<outline type=\"rss\" text=\"Les Monts\" xmlUrl=\"http://mont.fr/rss\"/></outline>"
            "<outline type=\"rss\" text=\"Le site\" xmlUrl=\"http://site/news/\"/>"
            "<outline type=\"rss\" text=\"Local\" xmlUrl=\"file:///etc/passwd\"/></body></opml>");
    }
    // Later calls reach the dialog already open, and with it the list it read last. The throw
    // makes a menu entry that opens nothing fail the test by name instead of through a null
    // pointer.
    FeedImportActions& Dialog() {
        if (!platform.feedImportDialog) BandMenu().Choose("importFeeds");
        if (!platform.feedImportDialog) throw std::logic_error("the dialog did not open");
        return *platform.feedImportDialog;
    }
    FeedImportList Read() { return Dialog().Read(folder.Path() / "abonnements.opml"); }
};

TEST_F(ImportFeeds, TheTickedFeedsAreWrittenInOneWriteAndTheBandFetchesThemAtOnce) {
    Start();
    const auto list = Read();
    ASSERT_TRUE(list.fileError.empty()) << list.fileError;
    ASSERT_EQ(list.feeds.size(), 2u);
    EXPECT_EQ(list.feeds[0].shown, "Le Lac (http://lac.fr/rss)");
    EXPECT_EQ(list.feeds[0].headlines,
              (std::vector<std::string>{"Crue du lac", "Barques neuves", "Fin des glaces"}));
    EXPECT_EQ(list.feeds[1].headlines, (std::vector<std::string>{"Col ouvert", "Refuge complet"}));
    ASSERT_EQ(list.failed.size(), 2u);
    EXPECT_EQ(list.failed[0].shown, "Le site (http://site/news/)");
    EXPECT_EQ(list.failed[0].reason, FromUtf8("Ce flux est déjà dans le script de recherche."));
    // For an address that is not http or https the text stops after the scheme, so the path of the
    // local file is not shown.
    EXPECT_EQ(list.failed[1].shown, FromUtf8("Local (file:…)"));
    EXPECT_EQ(list.failed[1].reason, FromUtf8("Seuls les flux en http ou https sont lus."));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "monzorvel.ini"))
        << "written before the user said so";

    const std::size_t before = application->Script().size();
    // The ticks follow list.feeds: false leaves out "Le Lac", true takes "Les Monts".
    ASSERT_TRUE(Dialog().Import({false, true}));
    // The file is read back with the script's own reader, which shows that the entries written are
    // ones the band can parse.
    const auto written = ReadSearchEntries(folder.Read("monzorvel.ini"), "monzorvel.ini");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 5u);
    EXPECT_EQ((*written)[0].value, "mont.fr/rss");
    EXPECT_EQ((*written)[1].caption, "Les Monts");
    EXPECT_EQ(platform.informations.back(),
              FromUtf8("Les flux sont ajoutés : leurs titres arrivent dans le bandeau."));

    // Gives the band half a second of the fake clock to take up the file.
    platform.Advance(500);
    ASSERT_EQ(application->Script().size(), before + written->size());
    // The tail of the script, from the old size on, must equal the file entry by entry: the import
    // adds behind what was there, so earlier entries keep their positions.
    EXPECT_TRUE(std::equal(written->begin(), written->end(), application->Script().begin() + before));
    EXPECT_NE(std::find(pageHttp.requests.begin(), pageHttp.requests.end(), "http://mont.fr/rss"),
              pageHttp.requests.end());
    // The board is indexed like the script. The captioned entry is number 1 of those written, so
    // its headline stands at before + 1.
    EXPECT_EQ(application->Cycle().Board().At(before + 1).text, "Col ouvert");
}

// Two feeds in one write: a monzorvel.ini that would swallow the new entries, or that cannot be
// written, keeps its bytes and the band its script; the dialog stays open.
TEST_F(ImportFeeds, AFileThatCannotTakeTheEntriesGetsNoneOfThem) {
    // In the first row the file ends inside a SENDCOOKIE block, where lines added behind it would
    // be taken as cookies. In the second the file itself is in order but refuses the write.
    const struct {
        const char* name;
        const char* userScript;
        bool readOnly;
        const char* told; // UTF-8, the start of the error
    } rows[] = {
        {"CookieBlockLeftOpen", "SEARCHTYPE=2\r\nSEARCHURL=site/news/\r\nSENDCOOKIE=\r\nid=1\r\n", false,
         "monzorvel.ini : les entrées ajoutées ne se reliraient pas"},
        {"ReadOnly", "; mes pages\r\n", true,
         "monzorvel.ini : mise à jour impossible (fichier en lecture seule)."},
    };
    Start();
    const std::size_t before = application->Script().size();
    for (const auto& row : rows) {
        // Emptied for each row, so that the single error counted below comes from this import.
        platform.errors.clear();
        const auto file = folder.Path() / "monzorvel.ini";
        std::filesystem::remove(file);
        folder.Write("monzorvel.ini", row.userScript);
        // The rights are taken away only after the text is written, since the test's own write
        // needs them.
        if (row.readOnly) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        // Both feeds are still on offer in the second row, because the refused import of the first
        // left nothing of them in the script.
        ASSERT_EQ(Read().feeds.size(), 2u) << row.name;
        EXPECT_FALSE(Dialog().Import({true, true})) << row.name;
        EXPECT_EQ(folder.Read("monzorvel.ini"), row.userScript) << row.name;
        ASSERT_EQ(platform.errors.size(), 1u) << row.name;
        EXPECT_TRUE(platform.errors[0].starts_with(FromUtf8(row.told))) << platform.errors[0];
        // The same wait as after an import that succeeds, so a script reloaded late would be
        // noticed.
        platform.Advance(500);
        EXPECT_EQ(application->Script().size(), before) << row.name;
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
}

// The shutdown breaks off the feed being read, and no other is asked for.
TEST_F(ImportFeeds, TheShutdownWhileAFeedIsReadEndsTheImport) {
    Start();
    // The hook runs while the first request is pending, so ShutDown() is called from within
    // Read(), which must still return in good order.
    suggestionHttp.answers["http://lac.fr/rss"].whileWaiting = [this] { application->ShutDown(); };
    const auto list = Read();
    EXPECT_EQ(suggestionHttp.requests, std::vector<std::string>{"http://lac.fr/rss"});
    EXPECT_EQ(suggestionHttp.aborts, 1);
    EXPECT_TRUE(list.feeds.empty());
}

TEST_F(ImportFeeds, NothingTickedOrAFileThatIsNoListWritesNothing) {
    Start();
    // Two feeds are on offer here, so the refusal that follows comes from the ticks and not from
    // an empty list.
    ASSERT_EQ(Read().feeds.size(), 2u);
    EXPECT_FALSE(Dialog().Import({false, false}));
    EXPECT_EQ(platform.errors, std::vector<std::string>{FromUtf8("Cochez au moins un flux à importer.")});

    // The same file name now holds HTML; the second Read() must replace the earlier list even
    // though it fails.
    folder.Write("abonnements.opml", "<html><body>Pas une liste</body></html>");
    const auto list = Read();
    EXPECT_EQ(list.fileError, FromUtf8("Ce fichier n'est pas une liste de flux OPML."));
    EXPECT_TRUE(list.feeds.empty());
    // The feeds of the list read before are no longer on offer.
    EXPECT_FALSE(Dialog().Import({true, true}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "monzorvel.ini"));
}

} // namespace
} // namespace zorvel
