// Config.ini as it may be found: written by hand, cut short, or from another program's version.
// What is read must also be written, and what is written must read back to the same file.
#include "FuzzInput.h"
#include "config/BandMenu.h"
#include "config/Preferences.h"
#include "retrieval/RefreshTiming.h"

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

// The menu's commands and the followers, which have nothing to do here but re-time the refresher.
class StillFollowers final : public BandMenuCommands, public PreferenceFollowers {
public:
    StillFollowers(Timer& refresher, const Settings& settings) : refresher_(refresher), settings_(settings) {}
    void ShowHistory() override {}
    void RefreshNow() override {}
    void About() override {}
    void Help() override {}
    void Quit() override {}
    void Minimise() override {}
    void UpdateScript() override {}
    void AddPage() override {}
    void ImportFeeds() override {}
    void RepairPages() override {}
    void MenuOpening() override {}
    void Follow(const Preference& row) override {
        if (row.follower == Follower::Refresh) FollowRefresh(refresher_, settings_);
    }

private:
    Timer& refresher_;
    const Settings& settings_;
};

// Reads the folder's Config.ini into fresh settings and gives back the file they write.
std::string ReadAndFormat(const std::filesystem::path& folder, bool canBlend) {
    Settings settings;
    WindowSettings window;
    ServiceRecord service;
    StillTimer refresher;
    StillFollowers followers(refresher, settings);
    BandMenu menu(settings, followers, followers);
    menu.AdjustToTransparency(canBlend);
    ReadPreferences(folder, {settings, window, service}, canBlend, followers);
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
