#include "app/MainForm.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/SessionPlatform.h"
#include "retrieval/HttpClient.h"

#include <filesystem>

int main(int argc, char** argv) {
    zorvel::QtApplication application(argc, argv,
                                      zorvel::ChooseQtPlatform(zorvel::ReadSessionEnvironment(argc, argv)));
    auto& platform = application.GetPlatform();
    platform.SetApplicationTitle("Zorvel");
    // Window messages keep flowing while a request waits.
    auto pump = [&platform] { platform.ProcessMessages(); };
    zorvel::HttpClient http1(zorvel::kFetchUserAgent, pump);
    zorvel::HttpClient http2(zorvel::kPageSaveUserAgent, pump);
    zorvel::TFRM form(platform, std::filesystem::current_path(), http1, http2);
    if (!form.FormCreate()) return 1;
    return application.Run();
}
