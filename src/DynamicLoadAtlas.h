#pragma once
// The sprite libraries loaded and released on demand (lore rooms, friends, some bosses and level
// effects): Assets::tryGetAtlas loads one on first use, Assets::disposeAtlas releases it.
#include "rt/String.h"

enum class DynamicLoadAtlas { Lore, Friends, MamaTick, Queen, LevelFire, LevelWind, LevelCandle, LevelGodRay, Rirad, Death };

// Every constructor, in order.
inline constexpr DynamicLoadAtlas DYNAMIC_LOAD_ATLASES[] = {
    DynamicLoadAtlas::Lore,        DynamicLoadAtlas::Friends,     DynamicLoadAtlas::MamaTick, DynamicLoadAtlas::Queen,
    DynamicLoadAtlas::LevelFire,   DynamicLoadAtlas::LevelWind,   DynamicLoadAtlas::LevelCandle,
    DynamicLoadAtlas::LevelGodRay, DynamicLoadAtlas::Rirad,       DynamicLoadAtlas::Death};

// The constructor's name ("Rirad"); "?" for a value outside the enumeration.
rt::String dynamicLoadAtlasName(DynamicLoadAtlas id);
