#pragma once

#include "transition/Transitions.h"

#include <optional>

namespace zorvel {

// How a headline's link is opened from the band.
enum class ClickMode { Single = 1, Double = 2 };

// What the archive on disk keeps besides the history window.
enum class Archiving { Titles = 1, TitlesAndPages = 2 };

// The band's look while it sleeps. Unset comes only from a preferences file naming no mode
// the menu offers: the band then withdraws without fading to either look.
enum class SleepMode { Transparent, Invisible, Off, Unset };

// The band's opacity levels, numbered as the preferences file keeps them.
enum class Transparency { None = 0, Percent20 = 1, Percent25 = 2, Percent50 = 3, Percent75 = 4 };

// The user's preferences as the program runs with them. The band's menu shows and changes
// them; Config.ini keeps them (config/PreferenceTable.cpp says where). The values here are the
// ones in force without a file.
struct Settings {
    // Minutes between two fetch cycles; 0 or less for none.
    int refresh = 1;
    // How many times each new headline is shown; 0 for always.
    int maxDisplay = 2;
    // Characters a headline is cut to; 0 follows the font size, -1 never cuts.
    int newsLength = 0;
    int bandFontSize = 8;
    int historyFontSize = 8;
    bool titleShown = true;
    bool alwaysOnTop = true;
    // Copies the band's texts into the active window's title bar; not kept in the file.
    bool activeWindow = false;
    // Whether the band starts with the desktop session in its folder. Not kept in the file: the
    // entry in the user's autostart folder is the state, read again each time the menu opens.
    bool startsWithSession = false;
    Transition effect = Transition::Scroll;
    ClickMode clickToOpen = ClickMode::Double;
    Archiving archive = Archiving::Titles;
    // "&Aucun" in the archive menu: a remembered choice that does not stop the archive, since
    // once ticked it could never be unticked from the menu.
    bool archiveNothing = false;
    SleepMode sleep = SleepMode::Transparent;
    // None when a preferences file named a level the menu does not offer.
    std::optional<Transparency> opacity = Transparency::Percent20;
    // New headlines that come while the band is hidden are told in a notice of the desktop.
    bool notifications = false;
    // While the band stands against the top or bottom edge of a monitor, maximised windows leave
    // that strip to it.
    bool reserveEdge = false;

    bool AutoSleepOn() const { return sleep != SleepMode::Off; }
    // The titles-only archive line is written when titles are archived, or pages are not.
    bool ArchivesTitlesOnly() const { return archive == Archiving::Titles; }
    bool ArchivesPages() const { return archive == Archiving::TitlesAndPages; }
};

} // namespace zorvel
