#pragma once
// A random block of a room template: one connected group of cells that a placement of the room
// may switch on, adding solid cells or clearing them.
#include "level/RndBlockType.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "tool/CPoint.h"

namespace level {

class RndBlock : public rt::Object {
public:
    RndBlockType type = RndBlockType::Add;
    rt::Array<tool::CPoint*>* deziz = new rt::Array<tool::CPoint*>();  // cells, template relative
};

}  // namespace level
