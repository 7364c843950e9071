#include "app/Application.h"
#include "base/Cp1252.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using test::ScriptedHttp;
using test::TempFolder;

constexpr const char* kScript =
    "SEARCHTYPE=2\r\nSEARCHURL=site/news/"
    "\r\nSEARCHTYPE=0\r\nCAPTION=Une\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n";
constexpr const char* kNewScript = "; nouveau\r\nSEARCHTYPE=2\r\nSEARCHURL=autre/\r\n";
const std::string kPage = "http://site/news/";
const std::string kDownload = "http://svc/zorvel.ini";

std::string CheckIn(int client = 0, const std::string& lastmsg = "", const std::string& conf = "1") {
    return "http://svc/updatezorvel.jsp?c=" + std::to_string(client) + "&lastmsg=" + lastmsg +
           "&conf=" + conf + "&v=" + ReadAppVersion().text;
}

class ServiceChannelTest : public testing::Test {
protected:
    ServiceChannelTest() {
        folder.Write("Zorvel.ini", kScript);
        Configure("ServiceHost=svc\r\n");
        http.answers[kPage] = {"<h2>Titre</h2>"};
        // -1 hands out no client number, so the default check-in succeeds and the band still has
        // none afterwards.
        http.answers[CheckIn()] = {"[VER]\r\n-1\r\n0\r\n"};
    }

    // Replaces the whole file, the ServiceHost line from the constructor included, so a test that
    // still wants the service must give that line again.
    void Configure(const std::string& lines) {
        folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\n" + lines);
    }

    // Starts the program: its first fetch cycle runs, with the check-in when one is due.
    Application& Start() {
        // One ScriptedHttp serves as all three clients, so http.requests holds page, check-in and
        // download requests in a single order. The pointer is set before Start() runs, so a
        // callback during the first cycle can already use it.
        started = std::make_unique<Application>(platform, folder.Path(), HttpClients{http, http, http});
        EXPECT_TRUE(started->Start());
        return *started;
    }

    // The band's popup menu comes before the tray's, hence index 0. at() throws when no menu has
    // been made yet, as before Start.
    FakePopupMenu& BandMenu() { return *platform.PopupMenus().at(0); }
    long Requests(const std::string& url) const {
        return std::count(http.requests.begin(), http.requests.end(), url);
    }

    TempFolder folder;
    FakePlatform platform;
    ScriptedHttp http;
    // Declared last, so it is destroyed first, while the platform and http it was given still
    // exist.
    std::unique_ptr<Application> started;
};

TEST_F(ServiceChannelTest, WithoutAServiceHostNothingGoesToTheNetwork) {
    Configure("");
    auto& app = Start();
    EXPECT_EQ(http.requests, std::vector<std::string>{kPage});
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue) << "no check-in, so no failure";

    BandMenu().Choose("updateScript");
    EXPECT_TRUE(platform.questions.empty());
    ASSERT_EQ(platform.informations.size(), 1u);
    EXPECT_NE(platform.informations[0].find("ServiceHost="), std::string::npos);
    EXPECT_NE(platform.informations[0].find("Config.ini"), std::string::npos);

    platform.MouseDoubleClick(BandPart::Logo, {400, 350});
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(ServiceChannelTest, CheckInSendsTheSavedValuesAndTheReplyReachesConfigIni) {
    Configure("ServiceHost=svc\r\nClient=0\r\nLastServerMsg=a b\r\nLastConfigFile=3\r\n");
    http.answers[CheckIn(0, "a%20b", "3")] = {"[VER]\r\n1234\r\n0\r\n"};
    auto& app = Start();
    EXPECT_EQ(http.requests, (std::vector<std::string>{kPage, CheckIn(0, "a%20b", "3")}));
    EXPECT_EQ(http.credentials.back(), "//off");
    EXPECT_EQ(app.Service().Record().client, 1234);
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue);
    app.Quit();
    EXPECT_NE(folder.Read("Config.ini").find("\r\nClient=1234\r\n"), std::string::npos);
}

TEST_F(ServiceChannelTest, AReplyThatFailsTurnsTheTrayRedAndIsNotAskedForAgain) {
    http.answers[CheckIn()] = {"[INFO]\r\n44\r\n3\r\n"};
    auto& app = Start();
    EXPECT_EQ(app.Lamp().State(), TrayState::Red);
    EXPECT_TRUE(app.Cycle().State().checkInDone);
    EXPECT_EQ(platform.informationWindows.size(), 1u);
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band to front"), 0)
        << "the handling stopped before putting the band back on top";
    app.RunFetchCycle();
    EXPECT_EQ(Requests(CheckIn()), 1);
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue);
}

TEST_F(ServiceChannelTest, AMessageOpensTheInformationWindowWithItsLink) {
    http.answers[CheckIn()] = {"[INFO]\r\n42\r\n99\r\nBienvenue\r\n"};
    Start();
    ASSERT_EQ(platform.informationWindows.size(), 1u);
    auto& shown = platform.informationWindows[0];
    EXPECT_EQ(shown.window.text, "Bienvenue\r\n");
    EXPECT_EQ(shown.window.siteCaption, "Aller sur le site svc");
    EXPECT_FALSE(shown.broughtToFront);
    // The click is called by hand; it opens the site link, not the plain home page that the logo
    // opens.
    shown.window.goToSiteClick();
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"http://svc/generic/51/"});
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band to front"), 1);
}

TEST_F(ServiceChannelTest, TheBandIsPutBackOnTopOnlyWhenAlwaysOnTop) {
    Configure("ServiceHost=svc\r\nAlwaysOnTop=0\r\n");
    // A valid reply, so the missing "band to front" comes from AlwaysOnTop=0 and not from handling
    // that broke off.
    http.answers[CheckIn()] = {"[VER]\r\n5\r\n0\r\n"};
    Start();
    EXPECT_EQ(std::count(platform.trace.begin(), platform.trace.end(), "band to front"), 0);
}

TEST_F(ServiceChannelTest, YesToAnOfferedScriptDownloadsItAtOnce) {
    folder.Write("monzorvel.ini", "; the user's own additions stay\r\n");
    http.answers[CheckIn()] = {"[CONF]\r\n7\r\n12\r\n"};
    http.answers[kDownload] = {kNewScript};
    platform.answers = {true};
    auto& app = Start();
    EXPECT_EQ(http.requests, (std::vector<std::string>{kPage, CheckIn(), kDownload}));
    EXPECT_EQ(folder.Read("Zorvel.ini"), std::string(kNewScript) + "\r\n");
    EXPECT_EQ(folder.Read("monzorvel.ini"), "; the user's own additions stay\r\n");
    EXPECT_EQ(platform.informations, std::vector<std::string>{FromUtf8(
                                         "Mise à jour réussie, vous devez quitter puis relancer Zorvel.")});
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue);
    EXPECT_EQ(app.Script()[0].value, "site/news/") << "the running band keeps the script it read";
    EXPECT_EQ(app.Service().Record().lastConfigFile, "7");
    EXPECT_EQ(app.Service().Record().client, 12);
}

struct NotAScript {
    const char* name;
    const char* body;
};

// ServiceChannelTest is a plain fixture without a parameter, so the row comes in through
// WithParamInterface.
class DownloadedNonScript : public ServiceChannelTest, public testing::WithParamInterface<NotAScript> {};

TEST_P(DownloadedNonScript, KeepsTheOldScript) {
    http.answers[kDownload] = {GetParam().body};
    platform.answers = {true};
    auto& app = Start();
    BandMenu().Choose("updateScript");
    EXPECT_EQ(folder.Read("Zorvel.ini"), kScript);
    EXPECT_TRUE(platform.informations.empty());
    EXPECT_EQ(app.Lamp().State(), TrayState::Red);
}

// A web page, no bytes at all, a SEARCHTYPE that is not a number, and a text with no setting in
// it: it is not enough that an answer arrives, it must also read as a script.
INSTANTIATE_TEST_SUITE_P(
    ServiceChannelTest, DownloadedNonScript,
    testing::Values(NotAScript{"AnHtmlPage", "<html><body>Acc\xE8s refus\xE9</body></html>"},
                    NotAScript{"Empty", ""}, NotAScript{"ABadSearchType", "SEARCHTYPE=deux\r\n"},
                    NotAScript{"OnlyAComment", "; a comment and nothing else\r\n"}),
    test::RowName{});

TEST_F(ServiceChannelTest, AFailedDownloadOrWriteKeepsTheOldScript) {
    auto& app = Start();
    platform.answers = {true, true};
    BandMenu().Choose("updateScript"); // the service host does not answer
    EXPECT_EQ(app.Lamp().State(), TrayState::Red);

    app.RunFetchCycle();
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue);
    http.answers[kDownload] = {kNewScript};
    {
        // The new file cannot grow past a few bytes: the write fails, even for root.
        test::FileSizeLimit limit(8);
        BandMenu().Choose("updateScript");
    }
    EXPECT_EQ(app.Lamp().State(), TrayState::Red);
    EXPECT_EQ(folder.Read("Zorvel.ini"), kScript);
    EXPECT_TRUE(platform.informations.empty());
}

TEST_F(ServiceChannelTest, TheScriptIsReplacedUnderTheNameItWasReadFrom) {
    // Needs a file system that tells upper and lower case apart: elsewhere both names mean one
    // file, and the last check fails.
    std::filesystem::remove(folder.Path() / "Zorvel.ini");
    folder.Write("zorvel.ini", kScript);
    http.answers[kDownload] = {kNewScript};
    platform.answers = {true};
    Start();
    BandMenu().Choose("updateScript");
    EXPECT_EQ(folder.Read("zorvel.ini"), std::string(kNewScript) + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Zorvel.ini"));
}

TEST_F(ServiceChannelTest, TheMenuAsksFirstAndNoChangesNothing) {
    http.answers[kDownload] = {kNewScript};
    Start();
    BandMenu().Choose("updateScript");
    EXPECT_EQ(platform.questions, std::vector<std::string>{FromUtf8(
                                      "Souhaitez-vous télécharger le fichier de paramétrage \"zorvel.ini\" "
                                      "et remplacer celui existant ?")});
    EXPECT_EQ(Requests(kDownload), 0);
    EXPECT_EQ(folder.Read("Zorvel.ini"), kScript);
}

TEST_F(ServiceChannelTest, ADownloadAskedForDuringACycleRunsWhenTheCycleHasEnded) {
    auto& app = Start();
    http.answers[kDownload] = {kNewScript};
    platform.answers = {true};
    std::vector<std::string> requestsWhenAsked;
    http.answers[kPage].whileWaiting = [&] {
        BandMenu().Choose("updateScript");
        requestsWhenAsked = http.requests;
    };
    app.RunFetchCycle();
    EXPECT_EQ(platform.questions.size(), 1u) << "the question comes at once";
    EXPECT_EQ(requestsWhenAsked.back(), kPage) << "but the download waits";
    EXPECT_EQ(http.requests.back(), kDownload);
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue) << "the page request was not disturbed";
    EXPECT_EQ(folder.Read("Zorvel.ini"), std::string(kNewScript) + "\r\n");
}

TEST_F(ServiceChannelTest, ACycleDuringADownloadReturnsAtOnce) {
    auto& app = Start();
    const auto pagesBefore = Requests(kPage);
    http.answers[kDownload] = {kNewScript};
    http.answers[kDownload].whileWaiting = [&] {
        // A download asked for during a cycle is put off, but a cycle asked for during a download
        // is dropped: the page count is unchanged once the download has ended, and one later cycle
        // adds exactly one.
        app.RunFetchCycle();
        platform.Advance(61000); // a Refresher tick too
    };
    platform.answers = {true};
    BandMenu().Choose("updateScript");
    EXPECT_EQ(Requests(kPage), pagesBefore);
    EXPECT_EQ(folder.Read("Zorvel.ini"), std::string(kNewScript) + "\r\n");
    app.RunFetchCycle();
    EXPECT_EQ(Requests(kPage), pagesBefore + 1) << "cycles run again once the download is done";
}

TEST_F(ServiceChannelTest, ARefreshWhileTheOfferIsOpenRunsACycleWithoutCheckIn) {
    http.answers[CheckIn()] = {"[CONF]\r\n7\r\n12\r\n"};
    // Goes through started, because Start has not returned while the offer is open. No answer is
    // prepared, so the offer is declined and no download follows.
    platform.whileDialogOpen = [&] { started->RunFetchCycle(); };
    Start();
    // The inner cycle asks for the page but not for a second check-in, although the first reply is
    // still being handled.
    EXPECT_EQ(http.requests, (std::vector<std::string>{kPage, CheckIn(), kPage}));
}

TEST_F(ServiceChannelTest, ShutdownDuringADownloadBreaksItOffAndWritesNothing) {
    auto& app = Start();
    http.answers[kDownload] = {kNewScript};
    int disconnectsByShutdown = 0;
    http.answers[kDownload].whileWaiting = [&] {
        const int before = http.disconnects;
        platform.EndSession();
        disconnectsByShutdown = http.disconnects - before;
    };
    platform.answers = {true};
    BandMenu().Choose("updateScript");
    EXPECT_EQ(disconnectsByShutdown, 1) << "the waiting request is broken off";
    EXPECT_EQ(folder.Read("Zorvel.ini"), kScript);
    EXPECT_TRUE(platform.informations.empty());
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue) << "the tray is gone: left as it was";
}

TEST_F(ServiceChannelTest, AboutBoxShowsTheVersionAndTheNotices) {
    Start();
    BandMenu().Choose("about");
    ASSERT_EQ(platform.informations.size(), 1u);
    const auto& text = platform.informations[0];
    const std::string head = "Zorvel v" + ReadAppVersion().text + "\r\n";
    const std::string disclaimer =
        FromUtf8("\r\n\r\nNous déclinons toute responsabilité quant à l'utilisation de ce programme. "
                 "Veuillez notamment vérifier auprès des responsables des sites web que vous avez le droit "
                 "d'extraire les informations de leurs pages.");
    EXPECT_EQ(text.substr(0, head.size()), head);
    ASSERT_GT(text.size(), head.size() + disclaimer.size());
    EXPECT_EQ(text.substr(text.size() - disclaimer.size()), disclaimer);
    const auto notice = text.substr(head.size(), text.size() - head.size() - disclaimer.size());
    EXPECT_FALSE(notice.empty());
    EXPECT_EQ(notice.find('\n'), std::string::npos) << "one line of rights notice";
}

TEST_F(ServiceChannelTest, HelpOpensTheScriptFileWhenThereIsOne) {
    auto& app = Start();
    BandMenu().Choose("help");
    // The menu entry and the direct call do the same, hence two equal paths below.
    app.Menu().Help();
    EXPECT_EQ(platform.openedFiles, (std::vector<std::filesystem::path>(2, folder.Path() / "Zorvel.ini")));

    // Leaves the folder with the user's additions alone, which Help does not open.
    std::filesystem::rename(folder.Path() / "Zorvel.ini", folder.Path() / "monzorvel.ini");
    app.Menu().Help();
    EXPECT_EQ(platform.openedFiles.size(), 2u) << "no script file, nothing to open";
}

TEST_F(ServiceChannelTest, LogoDoubleClickOpensTheHomePage) {
    Start();
    platform.MouseDoubleClick(BandPart::Logo, {400, 350});
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"http://svc"});

    // A second program on the same platform and folder adds its menus after the first one's: with
    // two each there are four, and index 4 - 2 = 2 is its band menu.
    Application simple(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(simple.Start());
    // The menus of the second band: its own popup menu, then the tray's.
    platform.PopupMenus()[platform.PopupMenus().size() - 2]->Choose("singleClick");
    platform.MouseDoubleClick(BandPart::Logo, {400, 350});
    // One more than before: the double click still opens an address after singleClick is chosen.
    EXPECT_EQ(platform.openedUrls.size(), 2u);
}

} // namespace
} // namespace zorvel
