#include "app/Application.h"
#include "base/Cp1252.h"
#include "config/StartFolder.h"
#include "http/HttpClient.h"
#include "platform/qt/LocalFolderClaim.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/SessionPlatform.h"

#include <clocale>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    // The folder named on the command line (a session runner's entry names it) comes first: every
    // file of the band lies in it.
    if (const auto folder = zorvel::TakeStartFolder(argc, argv)) {
        std::setlocale(LC_ALL, "");
        if (const auto message = zorvel::EnterStartFolder(*folder)) {
            std::fputs((*message + '\n').c_str(), stderr);
            return 2;
        }
    }
    zorvel::QtApplication toolkit(argc, argv,
                                  zorvel::ChooseQtPlatform(zorvel::ReadSessionEnvironment(argc, argv)));
    auto& platform = toolkit.GetPlatform();
    platform.SetApplicationTitle("Zorvel");
    // Window messages keep flowing while a request waits, and every client's requests go on
    // whichever client waits: the pages of a cycle while the page of a new headline is saved or
    // "Ajouter une page…" reads its page, and that page while a cycle runs.
    zorvel::TransferGroup transfers([&platform] { platform.ProcessMessages(); });
    zorvel::HttpClient pageHttp(transfers, zorvel::kFetchUserAgent);
    zorvel::HttpClient archiveHttp(transfers, zorvel::kPageSaveUserAgent);
    zorvel::HttpClient suggestionHttp(transfers, zorvel::kFetchUserAgent);
    zorvel::Application application(platform, std::filesystem::current_path(),
                                    {pageHttp, archiveHttp, suggestionHttp});
    // A band already running in this folder is shown instead of a second one.
    zorvel::LocalFolderClaim claim;
    if (!application.ClaimFolder(claim)) return 0;
    if (!application.Start()) return 1;
    const int status = toolkit.Run();
    return status != 0 ? status : application.ExitStatus();
}
