#include "config/Preferences.h"

#include "config/FileNames.h"
#include "config/TextFile.h"
#include "config/TextHelpers.h"

#include <optional>
#include <span>
#include <system_error>

namespace zorvel {
namespace {

// Menu items whose preference value is fixed text: one line per ticked item, in this order.
struct Choice {
    const char* item;
    const char* value;
};

constexpr Choice kTransitions[] = {{"MNU_Scroll", "1"}, {"MNU_Fade", "2"}, {"MNU_Telex", "3"}};
constexpr Choice kSaveOnDisk[] = {
    {"MNU_SaveNothingDisk", "0"}, {"MNU_SaveOnDisk", "1"}, {"MNU_SaveAllOnDisk", "2"}};
constexpr Choice kTransparencies[] = {{"MNU_Trans0", "0"},
                                      {"MNU_Trans20", "1"},
                                      {"MNU_Trans25", "2"},
                                      {"MNU_Trans50", "3"},
                                      {"MNU_Trans75", "4"}};
constexpr Choice kClickModes[] = {{"MNU_SimpleClic", "1"}, {"MNU_DoubleClic", "2"}};

const char* ItemFor(std::span<const Choice> choices, const std::string& value) {
    for (const auto& choice : choices)
        if (value == choice.value) return choice.item;
    return nullptr;
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

class PreferencesReader {
public:
    PreferencesReader(SettingsMenu& menu, RunState& state, WindowSettings& window)
        : menu_(menu), state_(state), window_(window) {}

    void Read(const std::vector<std::string>& lines) {
        // The first line is the file's own warning to the user, whatever it holds.
        for (std::size_t index = 1; index < lines.size(); ++index) {
            const auto& line = lines[index];
            std::string key, value;
            // A line starting with Ctrl-Z is an old end-of-file mark, never a key.
            if ((!line.empty() && line.front() == '\x1A') || !SplitKeyValue(line, key, value)) continue;
            if (!window_.StoredPlacement) {
                window_.StoredPlacement = true;
                window_.BandPosition = kBandDesignPosition;
            }
            Apply(key, value);
        }
        ApplySleepChoice();
    }

private:
    void Apply(const std::string& key, const std::string& value) {
        if (ApplyNumber(key, value)) return;
        if (key == "TRANSITION")
            TickAndRun(ItemFor(kTransitions, value));
        else if (key == "NBCLIC")
            TickAndRun(ItemFor(kClickModes, value));
        else if (key == "SAVEONDISK") {
            if (auto* item = ItemFor(kSaveOnDisk, value)) menu_.SetTicked(item, true);
        } else if (key == "TITRE")
            SetAndRun("MNU_Title", value == "1");
        else if (key == "ALWAYSONTOP")
            SetAndRun("MNU_Visible", value == "1");
        else if (key == "TRANSPARENCE")
            ApplyTransparency(value);
        else if (key == "AUTOSLEEP")
            autoSleep_ = value;
        else if (key == "SLEEPMODE")
            sleepMode_ = value;
        else if (key == "ARCHIVESVISIBLE")
            window_.ArchivesVisible = value == "1";
        else if (key == "ARCHIVESALWAYSONTOP")
            window_.ArchivesAlwaysOnTop = value == "1";
        else if (key == "LASTSERVERMSG")
            state_.LastServerMsg = value;
        else if (key == "LASTCONFIGFILE")
            state_.LastConfigFile = value;
        else if (key == "SERVICEHOST")
            state_.ServiceHost = value;
    }

    // The keys holding a whole number. One that holds anything else is skipped like an unknown
    // key, so the setting keeps its value. True when the key is one of them.
    bool ApplyNumber(const std::string& key, const std::string& value) {
        int* target = key == "WINX"              ? &window_.BandPosition.x
                      : key == "WINY"            ? &window_.BandPosition.y
                      : key == "CLIENT"          ? &state_.Client
                      : key == "NEWSWIDTH"       ? &window_.NewsWidth
                      : key == "MAXDISPLAY"      ? &state_.MaxDisplay
                      : key == "ARCHIVEFONTSIZE" ? &window_.ArchiveFontSize
                      : key == "ZORVELFONTSIZE"  ? &window_.ZorvelFontSize
                      : key == "NEWSLENGTH"      ? &state_.NewsLength
                                                 : nullptr;
        const bool isRefresh = key == "REFRESH";
        if (!target && !isRefresh) return false;
        int number = 0;
        if (!ParseWholeNumber(value, number)) return true;
        if (isRefresh)
            menu_.ApplyRefresh(number);
        else
            *target = number;
        return true;
    }

    void TickAndRun(const char* item) {
        if (!item) return;
        menu_.SetTicked(item, true);
        menu_.RunHandler(item);
    }

    void SetAndRun(const char* item, bool ticked) {
        menu_.SetTicked(item, ticked);
        menu_.RunHandler(item);
    }

    // Where the band cannot be blended the line is ignored, so the hidden submenu keeps its tick.
    void ApplyTransparency(const std::string& value) {
        if (!state_.TransparencyAvailable) return;
        for (const auto& choice : kTransparencies)
            menu_.SetTicked(choice.item, false);
        TickAndRun(ItemFor(kTransparencies, value));
    }

    // The two keys together give the choice the writer stored, in whichever order they came.
    void ApplySleepChoice() {
        if (autoSleep_ == "1") {
            menu_.SetTicked("MNU_NoSleep", true);
        } else if (sleepMode_ == "0") {
            menu_.SetTicked("MNU_SleepTrans", true);
        } else if (sleepMode_ == "1") {
            menu_.SetTicked("MNU_SleepInvisible", true);
        } else if (sleepMode_) {
            menu_.SetTicked("MNU_SleepTrans", false);
            menu_.SetTicked("MNU_SleepInvisible", false);
        }
        menu_.MNU_AutoSleepClick();
    }

    SettingsMenu& menu_;
    RunState& state_;
    WindowSettings& window_;
    std::optional<std::string> autoSleep_;
    std::optional<std::string> sleepMode_;
};

class PreferencesWriter {
public:
    explicit PreferencesWriter(const SettingsMenu& menu) : menu_(menu) {}

    void Line(const char* key, const std::string& value) {
        text_ += key;
        text_ += '=';
        text_ += value;
        text_ += "\r\n";
    }
    void Line(const char* key, int value) { Line(key, std::to_string(value)); }
    void TickedChoices(const char* key, std::span<const Choice> choices) {
        for (const auto& choice : choices)
            if (menu_.Ticked(choice.item)) Line(key, choice.value);
    }
    void TickedTags(const char* key, const char* submenu) {
        const auto& model = menu_.Model();
        for (auto id : model.Children(model.Find(submenu)))
            if (model.Item(id).Checked) Line(key, model.Item(id).Tag);
    }
    void Raw(const char* line) {
        text_ += line;
        text_ += "\r\n";
    }
    std::string Text() && { return std::move(text_); }

private:
    const SettingsMenu& menu_;
    std::string text_;
};

} // namespace

bool ReadPreferences(const std::filesystem::path& folder, SettingsMenu& menu, RunState& state,
                     WindowSettings& window) {
    auto path = FindFileNoCase(folder, kPreferencesFileName);
    if (!path) return false;
    std::string bytes;
    try {
        bytes = ReadFileBytes(*path);
    } catch (const std::system_error&) {
        // A file that cannot be read is taken as no file: the defaults stay.
        return false;
    }
    PreferencesReader(menu, state, window).Read(SplitLines(bytes));
    return true;
}

std::string FormatPreferences(const SettingsMenu& menu, const RunState& state, const WindowSettings& window) {
    PreferencesWriter out(menu);
    out.Raw("NE PAS MODIFIER ! DON'T EDIT THIS FILE!");
    out.Line("WinX", window.BandPosition.x);
    out.Line("WinY", window.BandPosition.y);
    out.Line("Client", state.Client);
    out.Line("NewsWidth", window.NewsWidth);
    out.Line("Refresh", state.Refresh);
    out.Line("MaxDisplay", state.MaxDisplay);
    out.Line("ArchiveFontSize", window.ArchiveFontSize);
    out.Line("ZorvelFontSize", window.ZorvelFontSize);
    // The ticked length item, not NewsLength: a length no item offers is not kept.
    out.TickedTags("NewsLength", "MNU_NewsLength");
    out.Line("Titre", Flag(menu.Ticked("MNU_Title")));
    out.TickedChoices("Transition", kTransitions);
    out.Line("AlwaysOnTop", Flag(menu.Ticked("MNU_Visible")));
    out.TickedChoices("SaveOnDisk", kSaveOnDisk);
    // AutoSleep=1 means the automatic sleep is off.
    out.Line("AutoSleep", Flag(menu.Ticked("MNU_NoSleep")));
    out.Line("SleepMode", menu.Ticked("MNU_SleepTrans") ? "0" : "1");
    out.Line("ArchivesVisible", Flag(window.ArchivesVisible));
    out.Line("ArchivesAlwaysOnTop", Flag(window.ArchivesAlwaysOnTop));
    out.TickedChoices("Transparence", kTransparencies);
    out.TickedChoices("NbClic", kClickModes);
    out.Line("LastServerMsg", state.LastServerMsg);
    out.Line("LastConfigFile", state.LastConfigFile);
    out.Line("ServiceHost", state.ServiceHost);
    return std::move(out).Text();
}

void WritePreferences(const std::filesystem::path& folder, const SettingsMenu& menu, const RunState& state,
                      const WindowSettings& window) {
    ReplaceFileAtomically(folder / kPreferencesFileName, FormatPreferences(menu, state, window));
}

} // namespace zorvel
