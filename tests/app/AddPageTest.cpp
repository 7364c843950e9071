#include "app/AppFixture.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "support/RowName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace zorvel {
namespace {

constexpr const char* kOther = "http://site/other/";

// "Ajouter une page…" over the fake platform: the page it reads is another page of the site.
class AddPage : public test::AppFixture {
protected:
    AddPage() {
        suggestionHttp.answers[kOther] = {
            "<ul><li class=\"top\"><a href=\"/o/9.html\">Autre "
            "&amp; titre</a></li><li><a href=\"/o/8.html\">Vieux</a></li></ul>"};
    }
    NewPageActions& Dialog() {
        if (!platform.newPageDialog) BandMenu().Choose("addPage");
        if (!platform.newPageDialog) throw std::logic_error("the dialog did not open");
        return *platform.newPageDialog;
    }
    bool HasUserScript() const { return std::filesystem::exists(folder.Path() / "monzorvel.ini"); }
    // The band's cycles read the added page too.
    void PageServed() { pageHttp.answers[kOther] = suggestionHttp.answers[kOther]; }
    // Lets the band run until it shows that text; false if it never does within the time.
    bool UntilShown(const std::string& text, int withinMs) {
        for (int waited = 0; waited < withinMs; waited += 10) {
            if (platform.band.headline.text == text) return true;
            platform.Advance(10);
        }
        return false;
    }

    const NewPageFields fields{"site/other/", "Autre & titre", FromUtf8("Sélection")};
    const std::string shown = FromUtf8("Sélection Autre & titre");
};

TEST_F(AddPage, TheSuggestedEntriesAreAddedAndReadAtTheNextStart) {
    Start();
    const auto script = folder.Read("Zorvel.ini");
    const auto check = Dialog().Suggest(fields);
    ASSERT_TRUE(check.found) << check.reason;
    EXPECT_EQ(check.headline, "Autre & titre");
    EXPECT_EQ(check.link, "http://site/o/9.html");

    ASSERT_TRUE(Dialog().Add(fields));
    // Windows-1252, CR LF, markup only: no headline words and no path of the link. The link entry
    // walks to the same list item as the title entry first.
    EXPECT_EQ(folder.Read("monzorvel.ini"),
              "SEARCHTYPE=2\r\nSEARCHURL=site/other/\r\n"
              "SEARCHTYPE=0\r\nCAPTION=S\xE9lection\r\n"
              "SEARCHITEM=\"top\">\r\nSEARCHITEMEND=</li>\r\n"
              "SEARCHTYPE=1\r\nSEARCHITEM=\"top\">\r\nSEARCHITEM=href=\"\r\nSEARCHITEMEND=\"\r\n");
    EXPECT_EQ(folder.Read("Zorvel.ini"), script);
    EXPECT_EQ(suggestionHttp.requests, std::vector<std::string>{kOther}) << "Add fetched the page again";
    EXPECT_EQ(platform.informations.back(),
              FromUtf8("La page est ajoutée : son titre arrive dans le bandeau."));

    FakePlatform next;
    test::ScriptedHttp pages = pageHttp;
    pages.answers[kOther] = suggestionHttp.answers[kOther];
    Application restarted(next, folder.Path(), {pages, archiveHttp, suggestionHttp});
    ASSERT_TRUE(restarted.Start());
    EXPECT_TRUE(std::any_of(next.history.rows.begin(), next.history.rows.end(), [](const std::string& row) {
        return row.ends_with("Autre & titre");
    })) << testing::PrintToString(next.history.rows);
}

// The dialog lists the page's headlines and names its feed without reading it; three headlines
// asked from the first on give three pairs of entries, and the band shows all three.
TEST_F(AddPage, ThePagesHeadlinesAreListedAndSeveralOfThemAdded) {
    suggestionHttp.answers["http://site/une/"] = {
        "<html><head><link rel=\"alternate\" type=\"application/rss+xml\" href=\"/fil.xml\"></head><body><ul>"
        "<li><a href=\"/u/1.html\">Le pont de la Doue rouvre avant Noel</a></li>"
        "<li><a href=\"/u/2.html\">Trois lignes de bus changent d'horaires</a></li>"
        "<li><a href=\"/u/3.html\">Le derby se jouera a guichets fermes</a></li></ul></body></html>"};
    pageHttp.answers["http://site/une/"] = suggestionHttp.answers["http://site/une/"];
    Start();
    const auto listed = Dialog().ReadHeadlines("site/une/");
    EXPECT_EQ(listed.reason, "");
    EXPECT_EQ(listed.feed, "http://site/fil.xml");
    EXPECT_EQ(listed.headlines, (std::vector<std::string>{"Le pont de la Doue rouvre avant Noel",
                                                          "Trois lignes de bus changent d'horaires",
                                                          "Le derby se jouera a guichets fermes"}));
    EXPECT_EQ(suggestionHttp.requests, std::vector<std::string>{"http://site/une/"}) << "the feed was read";

    const NewPageFields three{"site/une/", listed.headlines[0], "Une", 3};
    const auto check = Dialog().Suggest(three);
    ASSERT_TRUE(check.found) << check.reason;
    EXPECT_EQ(check.headlines, listed.headlines);
    ASSERT_TRUE(Dialog().Add(three));
    const auto read = ReadSearchEntries(folder.Read("monzorvel.ini"), "monzorvel.ini");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 7u);
    EXPECT_EQ(platform.informations.back(),
              FromUtf8("La page est ajoutée : ses titres arrivent dans le bandeau."));
    for (const auto& headline : listed.headlines)
        EXPECT_TRUE(UntilShown("Une " + headline, 60000)) << headline;
}

// The dialog offers "Ajouter" only for the fields it suggested for; if they changed anyway, the
// entries added are those of the fields given.
TEST_F(AddPage, FieldsChangedSinceTheSuggestionAreSuggestedAgain) {
    Start();
    ASSERT_TRUE(Dialog().Suggest(fields).found);
    auto changed = fields;
    changed.caption = "Autres";
    ASSERT_TRUE(Dialog().Add(changed));
    EXPECT_EQ(suggestionHttp.requests.size(), 2u);
    EXPECT_NE(folder.Read("monzorvel.ini").find("CAPTION=Autres\r\n"), std::string::npos);
}

// The address is written as given, since the band needs it to log in; what is shown or made up
// from it is not.
TEST_F(AddPage, NeitherTheCaptionNorTheLinkShownHoldTheUserNameOrPassword) {
    suggestionHttp.answers["http://moi:se%2Fcret@site/other/"] = suggestionHttp.answers[kOther];
    Start();
    const NewPageFields withPassword{"moi:se%2Fcret@site/other/", "Autre & titre", ""};
    const auto check = Dialog().Suggest(withPassword);
    ASSERT_TRUE(check.found) << check.reason;
    EXPECT_EQ(check.link, "http://***@site/o/9.html");
    ASSERT_TRUE(Dialog().Add(withPassword));
    const auto written = folder.Read("monzorvel.ini");
    EXPECT_NE(written.find("SEARCHURL=moi:se%2Fcret@site/other/\r\nSEARCHTYPE=0\r\nCAPTION=site\r\n"),
              std::string::npos)
        << written;
}

// The dialog offers the address a page moved to, and the page reads there.
TEST_F(AddPage, AMovedPageOffersItsNewAddress) {
    suggestionHttp.answers["http://moi:secret@site/moved/"].movedTo = "http://moi:secret@site/other/";
    suggestionHttp.answers["http://moi:secret@site/other/"] = suggestionHttp.answers[kOther];
    Start();
    const auto moved = Dialog().Suggest({"moi:secret@site/moved/", "Autre & titre", ""});
    EXPECT_FALSE(moved.found);
    EXPECT_EQ(moved.movedTo, "http://moi:secret@site/other/");
    EXPECT_EQ(moved.reason, FromUtf8("La page a déménagé : http://***@site/other/"));
    EXPECT_TRUE(Dialog().Suggest({moved.movedTo, "Autre & titre", ""}).found);
}

struct Unsuggestable {
    const char* name;
    NewPageFields fields;
    const char* reasonStart; // UTF-8
};

void PrintTo(const Unsuggestable& c, std::ostream* out) {
    *out << c.name;
}

class NothingToAdd : public AddPage, public testing::WithParamInterface<Unsuggestable> {};

TEST_P(NothingToAdd, TheReasonIsShownAndNothingIsWritten) {
    suggestionHttp.answers["http://site/gone/"].fails = true;
    suggestionHttp.answers["http://site/moved/"].movedTo = kOther;
    // Read as it is, the page would give entries, but not for the address given.
    suggestionHttp.answers["http://site/other/\r\nX=1"] = suggestionHttp.answers[kOther];
    Start();
    const auto& c = GetParam();
    const auto check = Dialog().Suggest(c.fields);
    EXPECT_FALSE(check.found);
    EXPECT_FALSE(check.reason.empty());
    EXPECT_TRUE(check.reason.starts_with(FromUtf8(c.reasonStart))) << check.reason;
    EXPECT_FALSE(Dialog().Add(c.fields));
    EXPECT_EQ(platform.errors, std::vector<std::string>{check.reason});
    EXPECT_FALSE(HasUserScript());
}

INSTANTIATE_TEST_SUITE_P(
    AddPage, NothingToAdd,
    testing::Values(
        Unsuggestable{"NoAddress", {"", "Autre & titre", ""}, "Indiquez l'adresse"},
        Unsuggestable{"PageFails",
                      {"site/gone/", "Autre & titre", ""},
                      "La page n'a pas pu être lue : statut 404 « page introuvable »"},
        Unsuggestable{
            "PageMoved", {"site/moved/", "Autre & titre", ""}, "La page a déménagé : http://site/other/"},
        Unsuggestable{"HeadlineAbsent", {"site/other/", "Absent", ""}, ""},
        Unsuggestable{"NotTheHeadlineShown", {"site/other/", "Autre & ti tre", ""}, "Aucun marqueur"},
        Unsuggestable{"HeadlineEmpty", {"site/other/", "", ""}, "Le titre à chercher est vide"},
        Unsuggestable{"LineBreakInAddress",
                      {"site/other/\r\nX=1", "Autre & titre", ""},
                      "L'adresse ne peut contenir ni saut de ligne"},
        Unsuggestable{"RawSlashInPassword",
                      {"moi:se/cret@site/other/", "Autre & titre", ""},
                      "L'adresse « ***@site/other/ » est refusée : son nom d'utilisateur ou son mot de passe "
                      "contient un /, un ? ou un # tel quel ; écrivez %2F pour /, %3F pour ?, %23 pour #."}));

struct Unwritable {
    const char* name;
    std::function<void(const std::filesystem::path& userScript)> setUp;
    const char* told; // UTF-8, the start of the error shown
};

void PrintTo(const Unwritable& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableUserScript : public AddPage, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableUserScript, IsToldAndTheDialogStays) {
    GetParam().setUp(folder.Path() / "monzorvel.ini");
    Start();
    ASSERT_TRUE(Dialog().Suggest(fields).found);
    EXPECT_FALSE(Dialog().Add(fields));
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_TRUE(platform.errors[0].starts_with(FromUtf8(GetParam().told))) << platform.errors[0];
    EXPECT_TRUE(platform.informations.empty());
}

INSTANTIATE_TEST_SUITE_P(
    AddPage, UnwritableUserScript,
    testing::Values(Unwritable{"AFolderInItsPlace",
                               [](const std::filesystem::path& file) {
                                   std::filesystem::create_directory(file);
                               },
                               "monzorvel.ini : mise à jour impossible ("},
                    // Even for root, who could write it.
                    Unwritable{"ReadOnly",
                               [](const std::filesystem::path& file) {
                                   std::ofstream(file) << "; mes pages\r\n";
                                   std::filesystem::permissions(file, std::filesystem::perms::owner_read);
                               },
                               "monzorvel.ini : mise à jour impossible (fichier en lecture seule)."}),
    test::RowName{});

// The added entries join the script and are fetched in a cycle of their own; the others keep
// their headlines, counts and history rows, and their pages are not asked for again.
TEST_F(AddPage, TheAddedPageReachesTheBandAtOnceAndNothingElseChanges) {
    PageServed();
    Start();
    ASSERT_TRUE(UntilShown("a Premier", 10000));
    const auto before = application->Script().size();
    std::vector<BoardLine> lines;
    for (std::size_t i = 0; i < before; ++i)
        lines.push_back(application->Cycle().Board().At(i));
    const auto rows = platform.history.rows;
    pageHttp.requests.clear();
    const int clientCycles = pageHttp.endCycles;

    ASSERT_TRUE(Dialog().Add(fields));
    EXPECT_EQ(platform.informations.back(),
              FromUtf8("La page est ajoutée : son titre arrive dans le bandeau."));
    platform.Advance(100);
    EXPECT_EQ(pageHttp.requests, std::vector<std::string>{kOther});
    EXPECT_EQ(pageHttp.endCycles, clientCycles) << "the pages left out would lose their last answers";
    ASSERT_EQ(application->Script().size(), before + 3);
    for (std::size_t i = 0; i < before; ++i) {
        const auto& line = application->Cycle().Board().At(i);
        EXPECT_EQ(line.text, lines[i].text) << i;
        EXPECT_EQ(line.changes, lines[i].changes) << i;
        EXPECT_EQ(line.newHeadlines, lines[i].newHeadlines) << i;
        EXPECT_EQ(line.link, lines[i].link) << i;
    }
    ASSERT_EQ(platform.history.rows.size(), rows.size() + 1);
    EXPECT_TRUE(platform.history.rows.front().ends_with(shown)) << platform.history.rows.front();
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), platform.history.rows.begin() + 1));
    EXPECT_TRUE(UntilShown(shown, 20000)) << platform.band.headline.text;
    EXPECT_EQ(TrayShown().back(), test::Lamp(TrayState::Blue));
}

// The script must not grow under a cycle, which holds its entries: the added ones wait for it
// to end, then are fetched at once.
TEST_F(AddPage, EntriesAddedDuringACycleAreFetchedRightAfterIt) {
    PageServed();
    Start();
    pageHttp.requests.clear();
    std::size_t entriesDuringTheCycle = 0;
    pageHttp.answers[kFront].whileWaiting = [&] {
        EXPECT_TRUE(Dialog().Add(fields));
        platform.Advance(500);
        entriesDuringTheCycle = application->Script().size();
    };
    BandMenu().Choose("refresh");
    EXPECT_EQ(entriesDuringTheCycle, 5u);
    platform.Advance(100);
    EXPECT_EQ(pageHttp.requests, (std::vector<std::string>{kFront, kOther}));
    EXPECT_EQ(application->Script().size(), 8u);
    EXPECT_TRUE(platform.history.rows.front().ends_with(shown)) << platform.history.rows.front();
}

// The tray shows how the added page went without forgetting the pages that failed before it.
TEST_F(AddPage, TheTrayKeepsTheFailuresOfTheLastCycle) {
    const struct {
        const char* name;
        bool frontFails, addedFails;
        TrayState after;
        std::size_t failedPages;
    } cases[] = {
        {"AllAnswer", false, false, TrayState::Blue, 0},
        {"TheAddedPageFails", false, true, TrayState::Red, 1},
        {"AnotherPageFailedBefore", true, false, TrayState::Red, 1},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        test::ScriptedHttp pages = pageHttp;
        pages.answers[kFront].fails = c.frontFails;
        pages.answers[kOther] = suggestionHttp.answers[kOther];
        pages.answers[kOther].fails = c.addedFails;
        test::TempFolder own;
        own.Write("Zorvel.ini", Script());
        Application band(fake, own.Path(), {pages, archiveHttp, suggestionHttp});
        ASSERT_TRUE(band.Start());
        fake.PopupMenus().at(0)->Choose("addPage");
        ASSERT_TRUE(fake.newPageDialog) << c.name;
        ASSERT_TRUE(fake.newPageDialog->Add(fields)) << c.name;
        // The first refresh comes at the same time, and the added entries wait for it.
        fake.Advance(200);
        EXPECT_EQ(pages.requests.back(), kOther) << c.name;
        EXPECT_EQ(fake.tray.Shown().back().picture, c.after) << c.name;
        EXPECT_EQ(band.Cycle().State().failedPages.size(), c.failedPages) << c.name;
    }
}

TEST_F(AddPage, AShutdownWhileThePageIsReadBreaksTheReadingOff) {
    suggestionHttp.answers[kOther].whileWaiting = [this] { application->Quit(); };
    Start();
    const auto check = Dialog().Suggest(fields);
    EXPECT_FALSE(check.found);
    EXPECT_EQ(suggestionHttp.aborts, 1);
    EXPECT_TRUE(platform.processEnded);
}

// No script at start: the error box offers "Ajouter une page…".
class FirstRun : public AddPage {
protected:
    FirstRun() { std::filesystem::remove(folder.Path() / "Zorvel.ini"); }
};

TEST_F(FirstRun, TheBandStartsOnThePageAddedAsIfItsScriptHadBeenThere) {
    PageServed();
    platform.takeOffer = true;
    Start();
    EXPECT_EQ(platform.errors, std::vector<std::string>{FromUtf8(kNoScriptMessage)});
    EXPECT_EQ(platform.offers, std::vector<std::string>{FromUtf8("&Ajouter une page…")});
    ASSERT_TRUE(platform.newPageDialog);
    EXPECT_FALSE(platform.band.visible);

    ASSERT_TRUE(platform.newPageDialog->Add(fields));
    platform.newPageDialog->Closed();
    platform.Advance(100);
    EXPECT_TRUE(platform.band.visible);
    EXPECT_EQ(application->Script().size(), 3u);
    ASSERT_FALSE(platform.history.rows.empty());
    EXPECT_TRUE(platform.history.rows.front().ends_with(shown)) << platform.history.rows.front();
    EXPECT_TRUE(UntilShown(shown, 20000)) << platform.band.headline.text;

    application->Quit();
    EXPECT_TRUE(platform.processEnded);
    EXPECT_EQ(application->ExitStatus(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Config.ini"));
}

// The band starts while the confirmation is open over the dialog, both centred: it comes out
// of their way rather than over what the user is reading.
TEST_F(FirstRun, TheBandStartsClearOfTheDialogAndItsConfirmation) {
    PageServed();
    platform.takeOffer = true;
    Start();
    const Rect dialog{262, 234, 762, 534};
    const Rect confirmation{362, 334, 662, 434};
    platform.shownWindows = {dialog, confirmation};
    ASSERT_TRUE(platform.newPageDialog->Add(fields));
    platform.Advance(100);
    ASSERT_TRUE(platform.band.visible);
    EXPECT_EQ(platform.band.position, (Point{352, 542})) << "just below the dialog, not centred over both";
}

// Closed without a page added, the dialog ends the program as the error box's OK does: status 1
// and nothing written.
TEST_F(FirstRun, ClosingTheDialogWithoutAPageEndsAsOkDoes) {
    const struct {
        const char* name;
        std::function<void(NewPageActions&)> before;
    } cases[] = {
        {"AtOnce", [](NewPageActions&) {}},
        {"AfterASuggestion", [this](NewPageActions& dialog) { EXPECT_TRUE(dialog.Suggest(fields).found); }},
        {"AfterAFailedAdd",
         [](NewPageActions& dialog) {
             EXPECT_FALSE(dialog.Add({"", "x", ""}));
         }},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        fake.takeOffer = true;
        Application band(fake, folder.Path(), {pageHttp, archiveHttp, suggestionHttp});
        ASSERT_TRUE(band.Start()) << c.name;
        ASSERT_TRUE(fake.newPageDialog) << c.name;
        c.before(*fake.newPageDialog);
        fake.newPageDialog->Closed();
        EXPECT_TRUE(fake.processEnded) << c.name;
        EXPECT_EQ(band.ExitStatus(), 1) << c.name;
        EXPECT_FALSE(fake.band.visible) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.name;
    }
}

} // namespace
} // namespace zorvel
