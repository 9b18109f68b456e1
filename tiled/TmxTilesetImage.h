#pragma once
// One tile of a tileset, by its global tile id: its type and properties (which tile objects
// inherit) and its picture.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tiled {

class TmxTilesetImage : public rt::Object {
public:
    rt::Int id = -1;
    rt::String type;
    double probability = 1.0;
    rt::Map<rt::String, rt::String>* properties = new rt::Map<rt::String, rt::String>();
    rt::String imageSource;  // without its extension, relative to the tiles folder
    rt::Int width = 0;       // pixels
    rt::Int height = 0;
};

}  // namespace tiled
