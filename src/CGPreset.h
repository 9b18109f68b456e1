#pragma once
// The presets of the custom-game settings: built-in ones, then the player's five. The case
// order is the saved form and never changes.
#include "rt/Types.h"

enum class CGPreset : rt::Int {
    SpeedRun,
    FullBrut,
    FullTact,
    FullSurv,
    FullCaC,
    FullDistance,
    GlassNinja,
    Megafection,
    FireAndFlame,
    CustomPreset1,
    CustomPreset2,
    CustomPreset3,
    CustomPreset4,
    CustomPreset5,
};
