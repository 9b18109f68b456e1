#pragma once
// The map generator of the cliff: the rooms of the cliff path score by how far they push the
// level sideways, toward the side their link constraint names.
#include "level/gen/MapGenerator.h"

namespace level::gen::mapgenerator {

class CliffMapGenerator : public MapGenerator {
public:
    using MapGenerator::MapGenerator;
    void setTemplatesScore(rt::Array<Candidate*>* candidates, Request* request) override;
};

}  // namespace level::gen::mapgenerator
