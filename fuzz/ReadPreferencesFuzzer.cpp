// Config.ini as it may be found: written by hand, cut short, or from another program's version.
// What is read must also be written, and what is written must read back to the same file.
#include "FuzzInput.h"
#include "config/Preferences.h"
#include "config/SettingsMenu.h"

#include <cstdlib>
#include <fstream>

using namespace zorvel;

namespace {

class StillTimer final : public Timer {
public:
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    int Interval() const override { return interval_; }
    bool Enabled() const override { return enabled_; }

private:
    int interval_ = 100;
    bool enabled_ = false;
};

// Reads the folder's Config.ini into fresh settings and gives back the file they write.
std::string ReadAndFormat(const std::filesystem::path& folder, bool canBlend) {
    Settings settings;
    WindowSettings window;
    ServiceRecord service;
    StillTimer refresher;
    SettingsMenu menu(settings, refresher, {});
    menu.AdjustToTransparency(canBlend);
    ReadPreferences(folder, {settings, window, service}, canBlend,
                    [&menu](Setting setting) { menu.SettingChanged(setting); });
    if (refresher.Interval() < 0) std::abort();
    return FormatPreferences(settings, window, service);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& folder = fuzz::ScratchFolder();
    const auto path = folder / kPreferencesFileName;
    const bool canBlend = data[0] & 1;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    const auto written = ReadAndFormat(folder, canBlend);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << written;
    const auto writtenAgain = ReadAndFormat(folder, canBlend);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << writtenAgain;
    // The first write may drop what the menus cannot hold (a length no item offers); from then
    // on a file must survive being read and written unchanged.
    if (ReadAndFormat(folder, canBlend) != writtenAgain) std::abort();
    return 0;
}
