#pragma once
// Game databases written in a test: sheets given as JSON, with columns in short form
// ("id:Id v0:Float? color:Color?", "?" marking an optional column), completed with every other
// sheet the game indexes (empty, with an id column where the game indexes by id), and served from
// memory as "data.cdb".
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace fixture {

// The files the database reader sees from now on: path -> content.
void useFiles(rt::Map<rt::String, rt::Bytes*>* files);
// The database text for a JSON array of sheets in the short form above.
rt::String databaseText(const char* sheetsJson);
// Serves the database as "data.cdb" and loads it with Data::loadFrom; clears the caches that
// outlive a load (hero-life tables, name maps) so tests do not see each other's data.
void loadDatabase(const char* sheetsJson);

}  // namespace fixture
