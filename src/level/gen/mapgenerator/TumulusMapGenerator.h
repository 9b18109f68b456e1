#pragma once
// The map generator of the tumulus: in the groups whose rooms face one way, a room takes only
// the templates mirrored as its plan says.
#include "level/gen/MapGenerator.h"

namespace level::gen::mapgenerator {

class TumulusMapGenerator : public MapGenerator {
public:
    using MapGenerator::MapGenerator;
    rt::Array<RoomTemplate*>* getTemplates(RoomNode* node, const rt::String& fallbackType) override;
};

}  // namespace level::gen::mapgenerator
