// The table of preferences. Adding a preference the band follows is one row here, its value in
// Settings, and, when something outside the settings applies it, its Follower and that case of
// the application's Follow.
#include "config/PreferenceTable.h"

#include "base/TextHelpers.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zorvel {
namespace {

// A preference that is on or off: written 1 or 0, read on for "1" only.
template <bool Settings::*flag> constexpr Preference Switch(Preference row) {
    // A row without a name has no item to click or tick, so it is left out of the menu.
    row.control = row.name ? MenuControl::Switch : MenuControl::None;
    row.get = [](const Settings& s) { return s.*flag ? 1 : 0; };
    row.set = [](Settings& s, int on) { s.*flag = on != 0; };
    // Without a key there is nothing to read or write: the row's own read and write stay as they
    // were given. "activeWindow" is such a row.
    if (row.key) {
        row.read = [](PreferenceReader& in, const std::string& v) {
            // Anything but "1" switches the flag off, including an empty value or "true"; it
            // doesn't leave the earlier value in place.
            in.values.settings.*flag = v == "1";
            return true;
        };
        row.write = [](const PreferenceSource& from, const char* key, PreferenceWriter& out) {
            out.Flag(key, from.settings.*flag);
        };
    }
    return row;
}

// A whole number chosen from a submenu of tag items.
template <int Settings::*number> constexpr Preference Tags(Preference row) {
    row.control = MenuControl::Tags;
    row.get = [](const Settings& s) { return s.*number; };
    row.set = [](Settings& s, int value) { s.*number = value; };
    // This replaces a read given in the row, unlike write below. A whole number that no item
    // offers is accepted: Refresh=7 sets 7 and ticks nothing in the submenu. Text that isn't a
    // whole number leaves the setting alone.
    row.read = [](PreferenceReader& in, const std::string& v) {
        return PreferenceReader::Number(v, in.values.settings.*number);
    };
    // A row may bring its own write, as NewsLength does to hold back some values; the default must
    // not overwrite it.
    if (!row.write)
        row.write = [](const PreferenceSource& from, const char* key, PreferenceWriter& out) {
            out.Line(key, from.settings.*number);
        };
    return row;
}

// One value among the menu's radio items; the file keeps the value's number and reads only the
// numbers the menu offers.
// A value that may be none (a level the menu does not offer) is -1 for the menu.
template <typename Value> struct Optional {
    using Type = Value;
    // For a plain enumeration or bool the menu's number is the value's own number.
    static int Number(Value value) { return static_cast<int>(value); }
};
// Takes the optional apart so that Type is the inner enumeration, which the casts in Choices need.
// None becomes -1, and as no item of such a row has that value, none is ticked.
template <typename Value> struct Optional<std::optional<Value>> {
    using Type = Value;
    static int Number(std::optional<Value> value) { return value ? static_cast<int>(*value) : -1; }
};

// The member and the items are template arguments so that the lambdas below need no capture; only
// then can they become the plain function pointers stored in a row.
template <auto Settings::*member, const auto& items> constexpr Preference Choices(Preference row) {
    using Value = std::remove_cvref_t<decltype(Settings{}.*member)>;
    row.control = MenuControl::Choices;
    row.values = items;
    row.get = [](const Settings& s) { return Optional<Value>::Number(s.*member); };
    // The cast checks nothing: callers pass an item's value, so the numbers in an item list must
    // be those of the enumeration.
    row.set = [](Settings& s, int value) { s.*member = static_cast<typename Optional<Value>::Type>(value); };
    // Read and write are filled in as a pair. A row that brings its own read keeps both as given,
    // so it must bring its write as well.
    if (row.key && !row.read) {
        row.read = [](PreferenceReader& in, const std::string& v) {
            // The comparison is by text, so "2" matches the item 2 but "02" and "+2" match none.
            // Without a match the setting keeps its value and the answer is false.
            for (const auto& item : items)
                if (v == std::to_string(item.value)) {
                    in.values.settings.*member = static_cast<typename Optional<Value>::Type>(item.value);
                    return true;
                }
            return false;
        };
        row.write = [](const PreferenceSource& from, const char* key, PreferenceWriter& out) {
            out.Line(key, Optional<Value>::Number(from.settings.*member));
        };
    }
    return row;
}

// Values of the windows and of the service, which no menu shows and nothing follows.
template <auto member, auto WindowSettings::*field> constexpr Preference WindowNumber(const char* key) {
    // Two steps lead to the number: the field picks a part of the window settings, the member a
    // number within it. WinX, for instance, goes through BandPosition to x. Neither get nor set is
    // given, as the menu code calls those only for rows with a control.
    return {.key = key,
            .read =
                [](PreferenceReader& in, const std::string& v) {
                    return PreferenceReader::Number(v, in.values.window.*field.*member);
                },
            .write = [](const PreferenceSource& from, const char* k,
                        PreferenceWriter& out) { out.Line(k, from.window.*field.*member); }};
}
template <bool WindowSettings::*flag> constexpr Preference WindowFlag(const char* key) {
    return {.key = key,
            .read =
                [](PreferenceReader& in, const std::string& v) {
                    // As for the other flags, only "1" means on.
                    in.values.window.*flag = v == "1";
                    return false;
                },
            .write = [](const PreferenceSource& from, const char* k,
                        PreferenceWriter& out) { out.Flag(k, from.window.*flag); }};
}
template <auto ServiceRecord::*field> constexpr Preference ServiceValue(const char* key) {
    return {
        .key = key,
        .read =
            [](PreferenceReader& in, const std::string& v) {
                // The choice is made when compiling, from the type of the field: an int is parsed
                // and keeps its old value when the text is no number, any other field takes the
                // text as it stands.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(in.values.service.*field)>, int>)
                    PreferenceReader::Number(v, in.values.service.*field);
                else
                    in.values.service.*field = v;
                return false;
            },
        .write = [](const PreferenceSource& from, const char* k,
                    PreferenceWriter& out) { out.Line(k, from.service.*field); }};
}

// The radio items of "&Effets", one for each row of the table of transitions.
constexpr auto kEffectItems = [] {
    std::array<MenuValue, std::size(kTransitions)> items{};
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& row = kTransitions[index];
        items[index] = {row.name, row.caption, static_cast<int>(row.value)};
    }
    return items;
}();

constexpr MenuValue kTransparencyItems[] = {
    {"opacityFull", "Aucune", 0}, {"transparent20", "20 %", 1}, {"transparent25", "25 %", 2},
    {"transparent50", "50 %", 3}, {"transparent75", "75 %", 4},
};
// The band's blending for each level of kTransparencyItems; 20 % is its long-standing default.
constexpr Blend kBlends[] = {{false, 255}, {true, kDesignOpacity}, {true, 192}, {true, 128}, {true, 64}};

// These numbers serve the menu only. The file spreads the same choice over the keys AutoSleep and
// SleepMode, with other meanings for the digits.
constexpr MenuValue kSleepItems[] = {
    {"sleepTransparent", "Transparent", 0}, {"sleepInvisible", "Invisible", 1}, {"sleepOff", "Désactivé", 2}};
constexpr MenuValue kClickItems[] = {{"singleClick", "&Simple clic", 1}, {"doubleClick", "&Double clic", 2}};
// The only value is 1, which the cast in Choices turns into true; no click in the menu can
// therefore set it back to false.
constexpr MenuValue kArchiveNothingItem[] = {{"archiveNothing", "&Aucun", 1}};
constexpr MenuValue kArchiveItems[] = {{"archiveTitles", "Archiver les &titres", 1},
                                       {"archivePages", "Archiver les titres et les &pages", 2}};

// Values are minutes, whatever unit the caption names: "heures" is 60 and "jours" is 1440.
// RefreshIntervalMs turns them into milliseconds.
constexpr MenuValue kRefreshItems[] = {
    {"refreshEvery1", "minutes", 1},       {"refreshEvery2", "2 minutes", 2},
    {"refreshEvery3", "3 minutes", 3},     {"refreshEvery5", "5 minutes", 5},
    {"refreshEvery10", "10 minutes", 10},  {"refreshEvery15", "15 minutes", 15},
    {"refreshEvery30", "30 minutes", 30},  {"refreshEvery60", "heures", 60},
    {"refreshEvery120", "2 heures", 120},  {"refreshEvery360", "6 heures", 360},
    {"refreshEvery720", "12 heures", 720}, {"refreshEvery1440", "jours", 1440},
};
// 0 stands for showing without end, so it must not be taken for "no times".
constexpr MenuValue kMaxDisplayItems[] = {
    {"show1Time", "1 fois", 1},  {"show2Times", "2 fois", 2}, {"show3Times", "3 fois", 3},
    {"show4Times", "4 fois", 4}, {"show5Times", "5 fois", 5}, {"showAlways", "en boucle", 0},
};
constexpr MenuValue kBandFontItems[] = {
    {"bandFont8", "8", 8}, {"bandFont9", "9", 9}, {"bandFont10", "10", 10}, {"bandFont11", "11", 11}};
constexpr MenuValue kHistoryFontItems[] = {
    {"historyFont8", "8", 8}, {"historyFont10", "10", 10}, {"historyFont12", "12", 12}};
// Two values are no lengths: 0 leaves the cut to the program and -1 means no cut.
// IsOfferedNewsLength searches this list too, so an item added here also lets its length be
// written to the file.
constexpr MenuValue kNewsLengthItems[] = {
    {"cutAuto", "Automatique", 0},         {"cutAt50", "50 caractères", 50},
    {"cutAt60", "60 caractères", 60},      {"cutAt70", "70 caractères", 70},
    {"cutAt80", "80 caractères", 80},      {"cutAt90", "90 caractères", 90},
    {"cutAt100", "100 caractères", 100},   {"cutAt110", "110 caractères", 110},
    {"cutAt120", "120 caractères", 120},   {"cutAt130", "130 caractères", 130},
    {"cutAt140", "140 caractères", 140},   {"cutAt150", "150 caractères", 150},
    {"neverCut", "Ne pas tronquer !", -1},
};

// Every preference, in Config.ini's order. A row without a key lives in the menu only; a row
// without a menu control lives in the file only.
const Preference kPreferences[] = {
    WindowNumber<&Point::x, &WindowSettings::bandPosition>("WinX"),
    WindowNumber<&Point::y, &WindowSettings::bandPosition>("WinY"),
    ServiceValue<&ServiceRecord::client>("Client"),
    {.key = "NewsWidth",
     .read =
         [](PreferenceReader& in, const std::string& v) {
             return PreferenceReader::Number(v, in.values.window.historyDateWidth);
         },
     .write = [](const PreferenceSource& from, const char* k,
                 PreferenceWriter& out) { out.Line(k, from.window.historyDateWidth); }},
    Tags<&Settings::refresh>({.key = "Refresh",
                              .menuOrder = 80,
                              .name = "refreshInterval",
                              .caption = "Vérifier les nouvelles dépêches toutes les...",
                              .values = kRefreshItems,
                              .follower = Follower::Refresh}),
    Tags<&Settings::maxDisplay>({.key = "MaxDisplay",
                                 .menuOrder = 90,
                                 .name = "maxDisplay",
                                 .caption = "Afficher les nouvelles dépêches...",
                                 .values = kMaxDisplayItems}),
    Tags<&Settings::historyFontSize>({.key = "ArchiveFontSize",
                                      .menuOrder = 110,
                                      .name = "historyFontSize",
                                      .caption = "Taille police d'affichage de l'historique",
                                      .values = kHistoryFontItems,
                                      .follower = Follower::HistoryFontSize}),
    Tags<&Settings::bandFontSize>({.key = "ZorvelFontSize",
                                   .menuOrder = 100,
                                   .name = "bandFontSize",
                                   .caption = "Taille police d'affichage Zorvel",
                                   .values = kBandFontItems,
                                   .follower = Follower::BandFontSize}),
    // A length no menu item offers is used for this run but not kept.
    Tags<&Settings::newsLength>({.key = "NewsLength",
                                 .write =
                                     [](const PreferenceSource& from, const char* k, PreferenceWriter& out) {
                                         if (IsOfferedNewsLength(from.settings.newsLength))
                                             out.Line(k, from.settings.newsLength);
                                     },
                                 .menuOrder = 120,
                                 .name = "newsLength",
                                 .caption = "Tronquer le titre de la dépêche si plus grand que...",
                                 .values = kNewsLengthItems}),
    // Changed only from the preferences, so never shown.
    Switch<&Settings::titleShown>({.key = "Titre",
                                   .menuOrder = 50,
                                   .name = "showTitle",
                                   .caption = "&Afficher le titre",
                                   .hidden = true,
                                   .follower = Follower::TitleShown}),
    Choices<&Settings::effect, kEffectItems>({.key = "Transition",
                                              .menuOrder = 10,
                                              .name = "effects",
                                              .caption = "&Effets",
                                              .follower = Follower::Transition}),
    Switch<&Settings::alwaysOnTop>({.key = "AlwaysOnTop",
                                    .menuOrder = 60,
                                    .name = "alwaysOnTop",
                                    .caption = "Toujours &visible",
                                    .follower = Follower::AlwaysOnTop}),
    // "&Aucun" has its own line beside the archive's, and its own row below.
    Choices<&Settings::archive, kArchiveItems>(
        {.key = "SaveOnDisk",
         .read =
             [](PreferenceReader& in, const std::string& v) {
                 auto& s = in.values.settings;
                 if (v == "0") s.archiveNothing = true;
                 if (v == "1") s.archive = Archiving::Titles;
                 if (v == "2") s.archive = Archiving::TitlesAndPages;
                 return false;
             },
         .write =
             [](const PreferenceSource& from, const char* k, PreferenceWriter& out) {
                 if (from.settings.archiveNothing) out.Line(k, "0");
                 out.Line(k, static_cast<int>(from.settings.archive));
             },
         .menuOrder = 71,
         .parent = "archive",
         .autoCheck = false,
         .group = 1}),
    // AutoSleep=1 means the automatic sleep is off; SleepMode tells the look otherwise. The two
    // keys together give the choice the writer stored, in whichever order they came.
    Choices<&Settings::sleep, kSleepItems>(
        {.key = "AutoSleep",
         .read =
             [](PreferenceReader& in, const std::string& v) {
                 in.autoSleep = v;
                 return false;
             },
         .write = [](const PreferenceSource& from, const char* k,
                     PreferenceWriter& out) { out.Flag(k, from.settings.sleep == SleepMode::Off); },
         .finish =
             [](PreferenceReader& in) {
                 auto& sleep = in.values.settings.sleep;
                 if (in.autoSleep == "1")
                     sleep = SleepMode::Off;
                 else if (in.sleepMode == "0")
                     sleep = SleepMode::Transparent;
                 else if (in.sleepMode == "1")
                     sleep = SleepMode::Invisible;
                 else if (in.sleepMode && sleep != SleepMode::Off)
                     sleep = SleepMode::Unset;
                 return true;
             },
         .menuOrder = 30,
         .name = "autoSleep",
         .caption = "&Mise en retrait automatique",
         .follower = Follower::Sleep}),
    {.key = "SleepMode",
     .read =
         [](PreferenceReader& in, const std::string& v) {
             in.sleepMode = v;
             return false;
         },
     .write =
         [](const PreferenceSource& from, const char* k, PreferenceWriter& out) {
             out.Line(k, from.settings.sleep == SleepMode::Transparent ? "0" : "1");
         }},
    WindowFlag<&WindowSettings::historyVisible>("ArchivesVisible"),
    WindowFlag<&WindowSettings::historyAlwaysOnTop>("ArchivesAlwaysOnTop"),
    // Where the band cannot be blended the line is ignored, so the hidden submenu keeps its
    // choice; a level the menu does not offer is kept as none.
    Choices<&Settings::opacity, kTransparencyItems>(
        {.key = "Transparence",
         .read =
             [](PreferenceReader& in, const std::string& v) {
                 if (!in.canBlend) return false;
                 auto& opacity = in.values.settings.opacity;
                 opacity.reset();
                 for (const auto& item : kTransparencyItems)
                     if (v == std::to_string(item.value)) opacity = static_cast<Transparency>(item.value);
                 return opacity.has_value();
             },
         .write =
             [](const PreferenceSource& from, const char* k, PreferenceWriter& out) {
                 if (from.settings.opacity) out.Line(k, static_cast<int>(*from.settings.opacity));
             },
         .menuOrder = 20,
         .name = "transparency",
         .caption = "&Transparence",
         .follower = Follower::Opacity}),
    Choices<&Settings::clickToOpen, kClickItems>(
        {.key = "NbClic", .menuOrder = 40, .name = "clickMode", .caption = "&Lire les dépêches par"}),
    ServiceValue<&ServiceRecord::lastServerMsg>("LastServerMsg"),
    ServiceValue<&ServiceRecord::lastConfigFile>("LastConfigFile"),
    ServiceValue<&ServiceRecord::serviceHost>("ServiceHost"),
    // Read when a cycle ends; nothing else follows it.
    Switch<&Settings::notifications>(
        {.key = "Notifications", .menuOrder = 65, .name = "notifications", .caption = "&Notifications"}),
    // Last in the file, as it came last.
    Switch<&Settings::reserveEdge>({.key = "ReserveEdge",
                                    .menuOrder = 62,
                                    .name = "reserveEdge",
                                    .caption = "Réserver le bord de l'écran",
                                    .follower = Follower::ReserveEdge}),

    // The menu's own: not kept in the file.
    // The active-window item is a check item beside the effects, in a radio group of its own.
    Switch<&Settings::activeWindow>({.menuOrder = 11,
                                     .parent = "effects",
                                     .name = "activeWindow",
                                     .caption = "&Affichage fenêtre active",
                                     .group = 1,
                                     .separatorAbove = "separatorAboveActiveWindow",
                                     .follower = Follower::ActiveWindow}),
    // "&Aucun" in the archive menu is a radio group of its own, so it can be ticked together
    // with one of the other two, and it can only be ticked: a remembered choice that does not
    // stop the archive (see Settings::archiveNothing). SaveOnDisk keeps it.
    Choices<&Settings::archiveNothing, kArchiveNothingItem>(
        {.menuOrder = 70, .name = "archive", .caption = "Archivage", .autoCheck = false}),
    Switch<&Settings::startsWithSession>({.menuOrder = 130,
                                          .name = "startWithSession",
                                          .caption = "Démarrer avec la session",
                                          .follower = Follower::StartsWithSession}),
};

} // namespace

// Parses into a local number first, so the target changes only on success: with "abc" it keeps its
// value and the answer is false.
bool PreferenceReader::Number(const std::string& text, int& target) {
    int number = 0;
    if (!ParseWholeNumber(text, number)) return false;
    target = number;
    return true;
}

// Adds to the text collected so far, so the order of the calls is the order of the lines in the
// file. The lines end in a carriage return and a line feed on every system.
void PreferenceWriter::Line(const char* key, const std::string& value) {
    text_ += key;
    text_ += '=';
    text_ += value;
    text_ += "\r\n";
}

// For a line that isn't a key with a value: it goes in as given, without "=", and gets the same
// line ending.
void PreferenceWriter::Raw(const char* line) {
    text_ += line;
    text_ += "\r\n";
}

// The view is over a constant that lives as long as the program, so callers may keep pointers to
// the rows, as BandMenu does in its actions.
std::span<const Preference> PreferenceTable() {
    return kPreferences;
}

// The special values count as offered: 0 and -1 give true, while 55 gives false.
bool IsOfferedNewsLength(int length) {
    return std::any_of(std::begin(kNewsLengthItems), std::end(kNewsLengthItems),
                       [length](const MenuValue& item) { return item.value == length; });
}

std::optional<Blend> BandBlend(const Settings& settings, bool canBlend) {
    if (!canBlend) return kBlends[0];
    if (!settings.opacity) return std::nullopt;
    return kBlends[static_cast<std::size_t>(*settings.opacity)];
}

} // namespace zorvel
