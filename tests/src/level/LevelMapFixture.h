#pragma once
// Small level maps written as text for the level map's tests: one string per row, one character
// per cell ('#' plain wall, '.' empty, '-' one-way, 'H' ladder, '/' slope rising to the right,
// '\' slope rising to the left, 'R' roll zone, 'I' invisible wall, 'E' an entity's solid floor),
// over a small game database that holds the level rows, tiers and marker rows the map reads.
#include <initializer_list>

#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/Room.h"
#include "rt/String.h"

namespace fixture {

// Levels "Test" (base loot level 3), "Bank" (2), "SewerShort" (5), "PrisonCorrupt" (1) and
// "Other" (4); difficulties "Normal" (extra loot 0) and "Hard" (extra loot 2) with tiers; the
// marker rows "Occupier" (platform occupation distance 1) and "Plain" (none); the biome "Forced".
void loadLevelDatabase();

// A map of the "Test" level carved from the rows; no room, not initialised.
level::LevelMap* mapOf(std::initializer_list<const char*> rows);

// A room of the map covering the rectangle, appended to the map's rooms with the next id, with
// the fields level generation fills (no flags, no children).
level::Room* addRoom(level::LevelMap* map, rt::Int x, rt::Int y, rt::Int w, rt::Int h,
                     const rt::String& rType = u"Combat");

// A marker with the designer's defaults (dir 1, no texts), added to the room when one is given.
level::Marker* marker(const rt::String& kind, rt::Int cx, rt::Int cy, rt::Int w = 1, rt::Int h = 1,
                      const rt::String& customId = rt::String(), level::Room* room = nullptr);

// The map's rows as text again, in the characters above ('?' for any other word).
rt::String textOf(level::LevelMap* map);

}  // namespace fixture
