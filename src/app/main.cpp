#include "app/MainForm.h"
#include "platform/qt/QtApplication.h"

#include <filesystem>

int main(int argc, char** argv) {
    zorvel::QtApplication application(argc, argv);
    auto& platform = application.GetPlatform();
    platform.SetApplicationTitle("Zorvel");
    zorvel::TFRM form(platform, std::filesystem::current_path());
    if (!form.FormCreate()) return 1;
    return application.Run();
}
