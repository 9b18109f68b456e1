#pragma once
// The map generator of the castle: once both ends of the big room are placed, the space between
// them is reserved so that no other room cuts through the big room.
#include "level/gen/MapGenerator.h"

namespace level::gen::mapgenerator {

class RiradCastleMapGenerator : public MapGenerator {
public:
    using MapGenerator::MapGenerator;
    bool tryPlaceChildren(Request* request) override;
};

}  // namespace level::gen::mapgenerator
