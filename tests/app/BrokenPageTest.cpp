/*
 * Follows a page whose markup changes until the script's markers find nothing. The first group
 * checks that the failure appears in the tray and in notices but not as news in the history, the
 * archive or the band. The second opens the repair dialog, applies the new markers to the script
 * file and checks that the running application takes them up. Tests call Start on a good page
 * first, so that its headlines are known, and only then break it and run another cycle.
 */
#include "app/AppFixture.h"
#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"
#include "history/DiskArchive.h"

#include <set>

namespace zorvel {
namespace {

// A front page whose markup no longer holds the script's markers.
constexpr const char* kRedesigned = "<h3 class=\"a\">Premier</h3><a href='/a/1.html'>";

class BrokenPage : public test::AppFixture {
protected:
    // What the band shows over a whole pass of its rotation and a bit more.
    std::set<std::string> BandShowsOverAPass(Application& app) {
        std::set<std::string> shown;
        // Six steps exceed the script's five entries (a page, two titles, two links), so each
        // title gets its turn. The set keeps each text once.
        for (int step = 0; step < 6; ++step) {
            app.Display().NextHeadline();
            shown.insert(app.Band().shownHeadline);
        }
        return shown;
    }
    void Break() { pageHttp.answers[kFront] = {kRedesigned}; }
    // Call it before Start, which reads the settings. Notices also need the band hidden, so tests
    // call HideBand as well.
    void WithNotices() {
        folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nNotifications=1\r\n");
    }
};

TEST_F(BrokenPage, IsToldInTheTrayAndNeverHandedOnAsNews) {
    auto& app = Start();
    // Kept from the good first cycle, to show that the failing one adds nothing.
    const auto index = folder.Read(kArchiveFileName);
    Break();
    app.RunFetchCycle();
    EXPECT_EQ(app.History().Rows().Count(), 2u) << "no history row for the error";
    EXPECT_EQ(folder.Read(kArchiveFileName), index) << "no archive line for the error";
    // Both headlines fail, but they belong to one page, so the tray counts one.
    EXPECT_EQ(TrayShown(), (std::vector<TrayIconData>{
                               {FromUtf8("Zorvel — 1 page en échec : site/news/ (marqueurs introuvables)"),
                                TrayState::Red}}));
    // The error stays the entry's value, for what reads the board, but the band never shows it.
    EXPECT_EQ(app.Cycle().Board().At(1).text, FromUtf8("Chaîne de caractères non trouvée !"));
    EXPECT_TRUE(app.Cycle().Board().At(1).failed);
    // The searched part stops before the accented letter, so the match does not depend on how that
    // letter is encoded.
    for (const auto& shown : BandShowsOverAPass(app))
        EXPECT_EQ(shown.find("non trouv"), std::string::npos) << shown;

    // The page mended, the same headlines come back: known, so not news again.
    SetFront("Premier", "Second");
    app.RunFetchCycle();
    EXPECT_EQ(app.History().Rows().Count(), 2u);
    EXPECT_EQ(TrayShown(), std::vector<TrayIconData>{test::Lamp(TrayState::Blue)});
    EXPECT_TRUE(BandShowsOverAPass(app).contains("a Premier"));
}

TEST_F(BrokenPage, ANoticeWhenItStartsFailingAndOneWhenItRecoversNeverAtEachCycle) {
    WithNotices();
    auto& app = Start();
    app.HideBand();
    Break();
    app.RunFetchCycle();
    // The second failing cycle is the point: the page is already known to be broken, so it must
    // add no notice. The recovery below is run twice for the same reason.
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u) << "told once, not at every cycle";
    EXPECT_EQ(platform.notices[0].title, FromUtf8("1 page en échec"));
    EXPECT_EQ(platform.notices[0].text, "site/news/ : marqueurs introuvables");

    SetFront("Premier", "Second");
    app.RunFetchCycle();
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 2u) << "the known headlines bring no news notice";
    EXPECT_EQ(platform.notices[1].title, FromUtf8("1 page rétablie"));
    EXPECT_EQ(platform.notices[1].text, "site/news/");
}

TEST_F(BrokenPage, APageThatBreaksWhileNoticesAreUnwantedIsNotToldLater) {
    WithNotices();
    auto& app = Start();
    Break();
    // The page starts failing while the band is in view, so no notice is due. Hiding the band
    // afterwards does not make the next failing cycle a new failure.
    app.RunFetchCycle();
    app.HideBand();
    app.RunFetchCycle();
    EXPECT_TRUE(platform.notices.empty());
}

// A page of five headlines whose entries the test writes, read with markers that a redesign
// of the page then leaves finding nothing.
class RepairPages : public test::AppFixture {
protected:
    static constexpr const char* kPage = "http://gazette/une/";

    // Replaces the base fixture's script with five entries of the same caption, told apart only by
    // their markers. For k = 0 the title is sought after <li id="u0">, then after the link tag's
    // closing "> and up to </a>, giving "Ancien titre 0"; the link is what stands in href,
    // /old0.html.
    RepairPages() {
        std::string script = "; mes pages\r\nSEARCHTYPE=2\r\nSEARCHURL=gazette/une/\r\n";
        std::string old;
        for (int k = 0; k < 5; ++k) {
            const std::string place = "<li id=\"u" + std::to_string(k) + "\">";
            script += "SEARCHTYPE=0\r\nCAPTION=Val\r\nSEARCHITEM=" + place +
                      "\r\nSEARCHITEM=\">\r\n"
                      "SEARCHITEMEND=</a>\r\nSEARCHTYPE=1\r\nSEARCHITEM=" +
                      place + "\r\nSEARCHITEM=href=\"\r\nSEARCHITEMEND=\"\r\n";
            old += place + "<a href=\"/old" + std::to_string(k) + ".html\">Ancien titre " +
                   std::to_string(k) + "</a></li>";
        }
        folder.Write("Zorvel.ini", script);
        pageHttp.answers[kPage] = {"<ul>" + old + "</ul>"};
    }
    // Both clients get the new page, so the fetch cycle and the search for new markers see the
    // same text.
    void Redesign() {
        const auto page = *ReadFileBytes(std::string(ZORVEL_TEST_DATA) + "/repair/redesigned.html");
        pageHttp.answers[kPage] = {page};
        suggestionHttp.answers[kPage] = {page};
    }
};

TEST_F(RepairPages, TheDialogListsTheBrokenEntriesAndTheBandTakesTheirNewMarkers) {
    auto& app = Start();
    ASSERT_EQ(app.History().Rows().Count(), 5u);
    Redesign();
    app.RunFetchCycle();
    ASSERT_EQ(FailedTitles(app.Script(), app.Cycle().Board()).size(), 5u);

    BandMenu().Choose("repairPages");
    ASSERT_NE(platform.repairDialog, nullptr);
    ASSERT_EQ(platform.repairRows.size(), 5u);
    EXPECT_EQ(platform.repairRows[0].page, "gazette/une/");
    EXPECT_EQ(platform.repairRows[0].caption, "Val");
    EXPECT_EQ(platform.repairRows[1].headline, "Trois lignes de bus changent d'horaires lundi");
    EXPECT_EQ(platform.repairRows[1].link, "http://gazette/2027/01/04/bus.html");
    EXPECT_FALSE(platform.repairRows[1].markers.empty());
    // Taken after the dialog opened: listing the proposals is not yet a change, only Repair writes
    // the file.
    const std::string before = folder.Read("Zorvel.ini");

    ASSERT_TRUE(platform.repairDialog->Repair());
    EXPECT_NE(folder.Read("Zorvel.ini"), before);
    EXPECT_TRUE(folder.Read("Zorvel.ini").starts_with("; mes pages\r\n")) << "the other lines are kept";
    // The repaired script is taken up by a timer after Repair returns, so time must pass before
    // the board is checked.
    platform.Advance(200);
    EXPECT_TRUE(FailedTitles(app.Script(), app.Cycle().Board()).empty());
    // Five old headlines from the first cycle and five from the redesigned page.
    EXPECT_EQ(app.History().Rows().Count(), 10u) << "the headlines the page gives now are news";
    EXPECT_EQ(app.History().Rows().HeadlineText(0),
              FromUtf8("Val Le marché couvert fête ses cent ans ce week-end"));
    EXPECT_EQ(TrayShown(), std::vector<TrayIconData>{test::Lamp(TrayState::Blue)});

    // The band reads the mended script as a new start would.
    SearchScript reread;
    // Reads the file from disk again and compares it with the script in use, so the two cannot
    // drift apart unnoticed.
    ASSERT_TRUE(ReadSearchScript(folder.Path(), reread));
    EXPECT_EQ(reread, app.Script());
}

TEST_F(RepairPages, OfferedFromTheTrayMenuAndTheFailureNotice) {
    folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nNotifications=1\r\n");
    auto& app = Start();
    app.HideBand();
    Redesign();
    app.RunFetchCycle();
    ASSERT_EQ(platform.notices.size(), 1u);
    platform.notices[0].opened();
    EXPECT_EQ(platform.repairRows.size(), 5u);

    // Cleared so that the check below proves the tray menu opened a dialog itself.
    platform.repairDialog = nullptr;
    TrayMenu().Choose("repairPages");
    EXPECT_NE(platform.repairDialog, nullptr);
}

TEST_F(RepairPages, AFileChangedMeanwhileIsToldAndLeftAlone) {
    auto& app = Start();
    Redesign();
    app.RunFetchCycle();
    BandMenu().Choose("repairPages");
    const std::string edited = folder.Read("Zorvel.ini") + "; une ligne\r\n";
    std::string moved = edited;
    // Replaces the 12 characters of the first entry's title marker; its link marker, further down,
    // keeps u0. The file no longer holds what the dialog was opened on.
    moved.replace(moved.find("<li id=\"u0\">"), 12, "<li id=\"x0\">");
    folder.Write("Zorvel.ini", moved);
    EXPECT_FALSE(platform.repairDialog->Repair());
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(folder.Read("Zorvel.ini"), moved);
    platform.Advance(200);
    // The wait gives a reload the chance to happen; the five titles must still be failing after
    // it.
    EXPECT_EQ(FailedTitles(app.Script(), app.Cycle().Board()).size(), 5u);
}

} // namespace
} // namespace zorvel
