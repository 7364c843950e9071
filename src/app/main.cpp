#include "app/Application.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/SessionPlatform.h"
#include "retrieval/HttpClient.h"

#include <filesystem>

int main(int argc, char** argv) {
    zorvel::QtApplication toolkit(argc, argv,
                                  zorvel::ChooseQtPlatform(zorvel::ReadSessionEnvironment(argc, argv)));
    auto& platform = toolkit.GetPlatform();
    platform.SetApplicationTitle("Zorvel");
    // Window messages keep flowing while a request waits.
    auto pump = [&platform] { platform.ProcessMessages(); };
    zorvel::HttpClient pageHttp(zorvel::kFetchUserAgent, pump);
    // The pages of a cycle go on arriving while the page of a new headline is saved, or while
    // "Ajouter une page…" reads its page.
    auto pumpAndKeepPagesUp = [&] {
        pump();
        pageHttp.KeepUp();
    };
    zorvel::HttpClient archiveHttp(zorvel::kPageSaveUserAgent, pumpAndKeepPagesUp);
    zorvel::HttpClient suggestionHttp(zorvel::kFetchUserAgent, pumpAndKeepPagesUp);
    zorvel::Application application(platform, std::filesystem::current_path(),
                                    {pageHttp, archiveHttp, suggestionHttp});
    if (!application.Start()) return 1;
    return toolkit.Run();
}
