#pragma once
// The collision kind level generation writes into a cell; CollisionData::fromColType gives the
// bits each one starts with. The order is the enumeration's and never changes.
#include "rt/Types.h"

namespace level {

enum class ColType : rt::Int {
    Empty,
    Plain,
    OneWay,
    Ladder,
    RollZone,
    Invisible,
    SlopeRight,
    SlopeLeft,
};

}  // namespace level
