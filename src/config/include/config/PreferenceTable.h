#pragma once

#include "config/ServiceRecord.h"
#include "config/Settings.h"
#include "platform/BandState.h"

#include <optional>
#include <span>
#include <string>

namespace zorvel {

// The band's opacity at start and for "20 %": 210, not 204, its long-standing default.
inline constexpr int kDesignOpacity = 210;

// Where the band goes once the preferences place it and give no coordinates of their own.
inline constexpr Point kBandDesignPosition{295, 260};

// What the preferences keep of the band's and the history window's windows. The values given
// here are the ones used when the file does not say.
struct WindowSettings {
    // False while the band is centred on the desktop: it is placed at BandPosition only once a
    // preferences line has been read.
    bool storedPlacement = false;
    Point bandPosition = kBandDesignPosition;
    // The width of the history window's date column.
    int historyDateWidth = 130;
    bool historyVisible = false;
    bool historyAlwaysOnTop = false;
};

// Everything Config.ini holds, each part kept by its owner.
struct PreferenceValues {
    Settings& settings;
    WindowSettings& window;
    ServiceRecord& service;
};

// What applies a preference outside the settings once it has a new value; each reads the new
// value from the settings.
enum class Follower {
    // Read where it is used: nothing to apply.
    None,
    // Re-times the refresher.
    Refresh,
    Transition,
    ActiveWindow,
    TitleShown,
    AlwaysOnTop,
    BandFontSize,
    HistoryFontSize,
    // The band's blending switch and opacity, at once (see BandBlend).
    Opacity,
    // A sleep switched off wakes the band.
    Sleep,
    // Writes or removes the entry that starts the band with the session.
    StartsWithSession,
    // Reserves the band's strip of the screen, or gives it back.
    ReserveEdge,
};

struct Preference;

// Applies a preference once it has a new value, from a click in the band's menu or from
// Config.ini: one switch over the row's follower, which the compiler keeps complete.
class PreferenceFollowers {
public:
    virtual void Follow(const Preference& row) = 0;

protected:
    ~PreferenceFollowers() = default;
};

// How the band is blended.
struct Blend {
    bool alphaBlend;
    int alphaValue;
};
// The band's blending for the opacity chosen: opaque where windows cannot be blended (the choice
// is kept for the next write), none when a file named a level the menu does not offer.
std::optional<Blend> BandBlend(const Settings& settings, bool canBlend);

// Reads Config.ini's lines into the values; a preference keeps what it needs until the whole
// file is read.
class PreferenceReader {
public:
    PreferenceReader(const PreferenceValues& into, bool blending) : values(into), canBlend(blending) {}

    // A key holding a whole number; one that holds anything else is skipped like an unknown
    // key, so the value stays as it was. True when the value was taken.
    static bool Number(const std::string& text, int& target);

    const PreferenceValues& values;
    const bool canBlend;
    std::optional<std::string> autoSleep;
    std::optional<std::string> sleepMode;
};

// Config.ini's text before it is encoded for the file: CR LF line ends.
class PreferenceWriter {
public:
    void Line(const char* key, const std::string& value);
    void Line(const char* key, int value) { Line(key, std::to_string(value)); }
    void Flag(const char* key, bool on) { Line(key, on ? "1" : "0"); }
    void Raw(const char* line);
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

struct PreferenceSource {
    const Settings& settings;
    const WindowSettings& window;
    const ServiceRecord& service;
};

// How a preference shows in the band's menu.
enum class MenuControl {
    None,
    // A check item, ticked while the preference is on; a click turns it over.
    Switch,
    // A submenu of radio items, each standing for a number, its tag.
    Tags,
    // Radio items, each standing for one value; in a submenu of their own when `name` is set,
    // else straight in `parent`.
    Choices
};

// One menu item standing for a value of a preference.
struct MenuValue {
    const char* name;
    const char* caption; // UTF-8, as the menu shows it
    int value;
};

// One preference: its key in Config.ini, its place and caption in the band's menu, and the one
// follower that applies it. Its default is its value in a fresh Settings. The file keeps the
// keys in the table's order; the menu places its items by `menuOrder`.
struct Preference {
    // Config.ini; no key when the file does not keep the preference.
    const char* key = nullptr;
    // Takes a value from the file; true when the preference has a new value to follow.
    bool (*read)(PreferenceReader& in, const std::string& value) = nullptr;
    void (*write)(const PreferenceSource& from, const char* key, PreferenceWriter& out) = nullptr;
    // Runs once the whole file is read; true when the preference has a new value to follow.
    bool (*finish)(PreferenceReader& in) = nullptr;

    // The band's menu, under "Configuration" unless `parent` names a submenu of an earlier row.
    MenuControl control = MenuControl::None;
    int menuOrder = 0;
    const char* parent = nullptr;
    const char* name = nullptr;
    const char* caption = nullptr;
    std::span<const MenuValue> values = {};
    // The preference as a number of the menu: 1 and 0 for a switch, a tag or a choice's value.
    int (*get)(const Settings& settings) = nullptr;
    void (*set)(Settings& settings, int value) = nullptr;
    // A click ticks the item before the follower runs, and radio items untick one another only
    // within their group.
    bool autoCheck = true;
    int group = 0;
    bool hidden = false;
    // A separator of that name goes above the item.
    const char* separatorAbove = nullptr;

    // What follows the preference once it has a new value.
    Follower follower = Follower::None;
};

// Every preference, in Config.ini's order.
std::span<const Preference> PreferenceTable();

// Whether "Tronquer le titre..." offers that length; only such a length is kept in the file.
bool IsOfferedNewsLength(int length);

} // namespace zorvel
