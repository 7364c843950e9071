// The band program with its popup menu opened once the start-up is done, for the end-to-end
// tests that choose a command of the band's menu.
#include "app/MainForm.h"
#include "platform/qt/QtApplication.h"
#include "retrieval/HttpClient.h"

#include <filesystem>

int main(int argc, char** argv) {
    zorvel::QtApplication application(argc, argv);
    auto& platform = application.GetPlatform();
    platform.SetApplicationTitle("Zorvel");
    auto pump = [&platform] { platform.ProcessMessages(); };
    zorvel::HttpClient http1(zorvel::kFetchUserAgent, pump);
    zorvel::HttpClient http2(zorvel::kPageSaveUserAgent, pump);
    zorvel::TFRM form(platform, std::filesystem::current_path(), http1, http2);
    if (!form.FormCreate()) return 1;
    std::unique_ptr<zorvel::Timer> opener;
    opener = platform.CreateTimer("opener", 500, true, [&] {
        opener->SetEnabled(false);
        const auto& band = form.Band();
        form.PopupBandMenu({band.position.x + band.size.width / 2, band.position.y + band.size.height / 2});
    });
    return application.Run();
}
