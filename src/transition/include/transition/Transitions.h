#pragma once

#include "transition/TransitionEffect.h"

#include <memory>

namespace zorvel {

// How one headline gives way to the next; the numbers are the preferences file's.
enum class Transition { Scroll = 1, Fade = 2, Telex = 3, Still = 4 };

std::unique_ptr<TransitionEffect> MakeScrollEffect();
std::unique_ptr<TransitionEffect> MakeFadeEffect();
std::unique_ptr<TransitionEffect> MakeTelexEffect();
std::unique_ptr<TransitionEffect> MakeStillEffect();

// One transition the band offers: its value in Config.ini, its radio item under "&Effets" and
// the class that runs it.
struct TransitionRow {
    Transition value;
    const char* name;
    const char* caption; // UTF-8, as the menu shows it
    std::unique_ptr<TransitionEffect> (*make)();
};

// Every transition, in the menu's order. Adding one is its class in a file of its own and a row
// here.
inline constexpr TransitionRow kTransitions[] = {
    {Transition::Scroll, "scroll", "&Scroll vertical", MakeScrollEffect},
    {Transition::Fade, "fade", "&Fondu", MakeFadeEffect},
    {Transition::Telex, "telex", "&Telex", MakeTelexEffect},
    {Transition::Still, "still", "Aucune", MakeStillEffect},
};

} // namespace zorvel
