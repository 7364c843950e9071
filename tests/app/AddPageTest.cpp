#include "app/AppFixture.h"
#include "base/Cp1252.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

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
        return platform.newPageDialog.value();
    }
    bool HasUserScript() const { return std::filesystem::exists(folder.Path() / "monzorvel.ini"); }

    const NewPageFields fields{"site/other/", "Autre & titre", FromUtf8("Sélection")};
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
              "SEARCHITEM=\"top\">\r\nSEARCHITEMEND=</a>\r\n"
              "SEARCHTYPE=1\r\nSEARCHITEM=\"top\">\r\nSEARCHITEM=href=\"\r\nSEARCHITEMEND=\"\r\n");
    EXPECT_EQ(folder.Read("Zorvel.ini"), script);
    EXPECT_EQ(suggestionHttp.requests, std::vector<std::string>{kOther}) << "Add fetched the page again";
    EXPECT_EQ(platform.informations.back(),
              FromUtf8("La page est ajoutée à monzorvel.ini. Zorvel la lira à son prochain démarrage."));

    FakePlatform next;
    test::ScriptedHttp pages = pageHttp;
    pages.answers[kOther] = suggestionHttp.answers[kOther];
    Application restarted(next, folder.Path(), {pages, archiveHttp, suggestionHttp});
    ASSERT_TRUE(restarted.Start());
    EXPECT_TRUE(std::any_of(next.history.rows.begin(), next.history.rows.end(), [](const std::string& row) {
        return row.ends_with("Autre & titre");
    })) << testing::PrintToString(next.history.rows);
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
    suggestionHttp.answers["http://moi:se/cret@site/other/"] = suggestionHttp.answers[kOther];
    Start();
    const NewPageFields withPassword{"moi:se/cret@site/other/", "Autre & titre", ""};
    const auto check = Dialog().Suggest(withPassword);
    ASSERT_TRUE(check.found) << check.reason;
    EXPECT_EQ(check.link, "http://***@site/o/9.html");
    ASSERT_TRUE(Dialog().Add(withPassword));
    const auto written = folder.Read("monzorvel.ini");
    EXPECT_NE(written.find("SEARCHURL=moi:se/cret@site/other/\r\nSEARCHTYPE=0\r\nCAPTION=site\r\n"),
              std::string::npos)
        << written;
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
        Unsuggestable{"PageFails", {"site/gone/", "Autre & titre", ""}, "La page n'a pas pu être lue"},
        Unsuggestable{"HeadlineAbsent", {"site/other/", "Absent", ""}, ""},
        Unsuggestable{"NotTheHeadlineShown", {"site/other/", "Autre & ti tre", ""}, "Aucun marqueur"},
        Unsuggestable{"HeadlineEmpty", {"site/other/", "", ""}, "Le titre à chercher est vide"},
        Unsuggestable{"LineBreakInAddress",
                      {"site/other/\r\nX=1", "Autre & titre", ""},
                      "L'adresse ne peut contenir ni saut de ligne"}));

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
    [](const testing::TestParamInfo<Unwritable>& row) { return std::string(row.param.name); });

TEST_F(AddPage, AShutdownWhileThePageIsReadBreaksTheReadingOff) {
    suggestionHttp.answers[kOther].whileWaiting = [this] { application->Quit(); };
    Start();
    const auto check = Dialog().Suggest(fields);
    EXPECT_FALSE(check.found);
    EXPECT_EQ(suggestionHttp.aborts, 1);
    EXPECT_TRUE(platform.processEnded);
}

} // namespace
} // namespace zorvel
