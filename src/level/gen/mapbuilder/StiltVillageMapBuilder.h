#pragma once
// The map builder of the stilt village: the same one-way floors as the shipwreck.
#include "level/gen/mapbuilder/ShipwreckMapBuilder.h"

namespace level::gen::mapbuilder {

class StiltVillageMapBuilder : public ShipwreckMapBuilder {
public:
    using ShipwreckMapBuilder::ShipwreckMapBuilder;
};

}  // namespace level::gen::mapbuilder
