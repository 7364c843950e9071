#include "config/Preferences.h"

#include "base/FileNames.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

#include <optional>
#include <system_error>

namespace zorvel {
namespace {

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// Reads the lines into the values, keeping what a key needs until the whole file is read.
class Reader {
public:
    Reader(const PreferenceValues& into, bool blending, const std::function<void(Setting)>& changed)
        : values(into), canBlend(blending), changed_(changed) {}

    // A key holding a whole number; one that holds anything else is skipped like an unknown
    // key, so the setting keeps its value.
    void Number(const std::string& text, int& target, std::optional<Setting> setting = std::nullopt) {
        int number = 0;
        if (!ParseWholeNumber(text, number)) return;
        target = number;
        if (setting) Changed(*setting);
    }
    void Changed(Setting setting) {
        if (changed_) changed_(setting);
    }

    // The two keys together give the choice the writer stored, in whichever order they came.
    void ApplySleepChoice() {
        auto& sleep = values.settings.Sleep;
        if (autoSleep == "1")
            sleep = SleepMode::Off;
        else if (sleepMode == "0")
            sleep = SleepMode::Transparent;
        else if (sleepMode == "1")
            sleep = SleepMode::Invisible;
        else if (sleepMode && sleep != SleepMode::Off)
            sleep = SleepMode::Unset;
        Changed(Setting::Sleep);
    }

    const PreferenceValues& values;
    const bool canBlend;
    std::optional<std::string> autoSleep;
    std::optional<std::string> sleepMode;

private:
    const std::function<void(Setting)>& changed_;
};

class Writer {
public:
    void Line(const char* key, const std::string& value) {
        text_ += key;
        text_ += '=';
        text_ += value;
        text_ += "\r\n";
    }
    void Line(const char* key, int value) { Line(key, std::to_string(value)); }
    void Raw(const char* line) {
        text_ += line;
        text_ += "\r\n";
    }
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

struct Source {
    const Settings& settings;
    const WindowSettings& window;
    const ServiceRecord& service;
};

// One preference: its key as written, how a value is read into the settings and how the
// settings are written.
struct Key {
    const char* name;
    void (*read)(Reader& in, const std::string& value);
    void (*write)(const Source& from, const char* key, Writer& out);
};

template <typename Enum> int Number(Enum value) {
    return static_cast<int>(value);
}

// The file's keys in their fixed order.
const Key kKeys[] = {
    {"WinX", [](Reader& in, const std::string& v) { in.Number(v, in.values.window.BandPosition.x); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.window.BandPosition.x); }},
    {"WinY", [](Reader& in, const std::string& v) { in.Number(v, in.values.window.BandPosition.y); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.window.BandPosition.y); }},
    {"Client", [](Reader& in, const std::string& v) { in.Number(v, in.values.service.Client); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.service.Client); }},
    {"NewsWidth", [](Reader& in, const std::string& v) { in.Number(v, in.values.window.NewsWidth); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.window.NewsWidth); }},
    {"Refresh",
     [](Reader& in, const std::string& v) { in.Number(v, in.values.settings.Refresh, Setting::Refresh); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.settings.Refresh); }},
    {"MaxDisplay", [](Reader& in, const std::string& v) { in.Number(v, in.values.settings.MaxDisplay); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.settings.MaxDisplay); }},
    {"ArchiveFontSize",
     [](Reader& in, const std::string& v) { in.Number(v, in.values.settings.HistoryFontSize); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.settings.HistoryFontSize); }},
    {"ZorvelFontSize",
     [](Reader& in, const std::string& v) { in.Number(v, in.values.settings.BandFontSize); },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.settings.BandFontSize); }},
    // A length no menu item offers is used for this run but not kept.
    {"NewsLength", [](Reader& in, const std::string& v) { in.Number(v, in.values.settings.NewsLength); },
     [](const Source& f, const char* k, Writer& out) {
         if (IsOfferedNewsLength(f.settings.NewsLength)) out.Line(k, f.settings.NewsLength);
     }},
    {"Titre",
     [](Reader& in, const std::string& v) {
         in.values.settings.TitleShown = v == "1";
         in.Changed(Setting::TitleShown);
     },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Flag(f.settings.TitleShown)); }},
    {"Transition",
     [](Reader& in, const std::string& v) {
         for (int effect = 1; effect <= 3; ++effect)
             if (v == std::to_string(effect)) {
                 in.values.settings.Effect = static_cast<Transition>(effect);
                 in.Changed(Setting::Effect);
             }
     },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Number(f.settings.Effect)); }},
    {"AlwaysOnTop",
     [](Reader& in, const std::string& v) {
         in.values.settings.AlwaysOnTop = v == "1";
         in.Changed(Setting::AlwaysOnTop);
     },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Flag(f.settings.AlwaysOnTop)); }},
    // "&Aucun" has its own line beside the archive's.
    {"SaveOnDisk",
     [](Reader& in, const std::string& v) {
         auto& s = in.values.settings;
         if (v == "0") s.ArchiveNothing = true;
         if (v == "1") s.Archive = Archiving::Titles;
         if (v == "2") s.Archive = Archiving::TitlesAndPages;
     },
     [](const Source& f, const char* k, Writer& out) {
         if (f.settings.ArchiveNothing) out.Line(k, "0");
         out.Line(k, Number(f.settings.Archive));
     }},
    // AutoSleep=1 means the automatic sleep is off.
    {"AutoSleep", [](Reader& in, const std::string& v) { in.autoSleep = v; },
     [](const Source& f, const char* k, Writer& out) {
         out.Line(k, Flag(f.settings.Sleep == SleepMode::Off));
     }},
    {"SleepMode", [](Reader& in, const std::string& v) { in.sleepMode = v; },
     [](const Source& f, const char* k, Writer& out) {
         out.Line(k, f.settings.Sleep == SleepMode::Transparent ? "0" : "1");
     }},
    {"ArchivesVisible", [](Reader& in, const std::string& v) { in.values.window.ArchivesVisible = v == "1"; },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Flag(f.window.ArchivesVisible)); }},
    {"ArchivesAlwaysOnTop",
     [](Reader& in, const std::string& v) { in.values.window.ArchivesAlwaysOnTop = v == "1"; },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Flag(f.window.ArchivesAlwaysOnTop)); }},
    // Where the band cannot be blended the line is ignored, so the hidden submenu keeps its choice.
    {"Transparence",
     [](Reader& in, const std::string& v) {
         if (!in.canBlend) return;
         auto& opacity = in.values.settings.Opacity;
         opacity.reset();
         for (int level = 0; level <= 4; ++level)
             if (v == std::to_string(level)) opacity = static_cast<Transparency>(level);
         if (opacity) in.Changed(Setting::Opacity);
     },
     [](const Source& f, const char* k, Writer& out) {
         if (f.settings.Opacity) out.Line(k, Number(*f.settings.Opacity));
     }},
    {"NbClic",
     [](Reader& in, const std::string& v) {
         if (v == "1") in.values.settings.ClickToOpen = ClickMode::Single;
         if (v == "2") in.values.settings.ClickToOpen = ClickMode::Double;
     },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, Number(f.settings.ClickToOpen)); }},
    {"LastServerMsg", [](Reader& in, const std::string& v) { in.values.service.LastServerMsg = v; },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.service.LastServerMsg); }},
    {"LastConfigFile", [](Reader& in, const std::string& v) { in.values.service.LastConfigFile = v; },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.service.LastConfigFile); }},
    {"ServiceHost", [](Reader& in, const std::string& v) { in.values.service.ServiceHost = v; },
     [](const Source& f, const char* k, Writer& out) { out.Line(k, f.service.ServiceHost); }},
};

const Key* FindKey(const std::string& upperKey) {
    for (const auto& key : kKeys)
        if (AsciiUpper(key.name) == upperKey) return &key;
    return nullptr;
}

} // namespace

PreferencesFile ReadPreferences(const std::filesystem::path& folder, const PreferenceValues& values,
                                bool canBlend, const std::function<void(Setting)>& changed) {
    auto path = FindFileNoCase(folder, kPreferencesFileName);
    if (!path) return PreferencesFile::Absent;
    std::string bytes;
    try {
        bytes = ReadFileBytes(*path);
    } catch (const std::system_error&) {
        return PreferencesFile::Unreadable;
    }
    Reader in(values, canBlend, changed);
    const auto lines = SplitLines(bytes);
    // The first line is the file's own warning to the user, whatever it holds.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const auto& line = lines[index];
        std::string key, value;
        // A line starting with Ctrl-Z is an old end-of-file mark, never a key.
        if ((!line.empty() && line.front() == '\x1A') || !SplitKeyValue(line, key, value)) continue;
        if (!values.window.StoredPlacement) {
            values.window.StoredPlacement = true;
            values.window.BandPosition = kBandDesignPosition;
        }
        if (const auto* known = FindKey(key)) known->read(in, value);
    }
    in.ApplySleepChoice();
    return PreferencesFile::Read;
}

std::string FormatPreferences(const Settings& settings, const WindowSettings& window,
                              const ServiceRecord& service) {
    Writer out;
    out.Raw("NE PAS MODIFIER ! DON'T EDIT THIS FILE!");
    const Source from{settings, window, service};
    for (const auto& key : kKeys)
        key.write(from, key.name, out);
    return std::move(out).Text();
}

void WritePreferences(const std::filesystem::path& folder, const Settings& settings,
                      const WindowSettings& window, const ServiceRecord& service) {
    ReplaceFileAtomically(folder / kPreferencesFileName, FormatPreferences(settings, window, service));
}

} // namespace zorvel
