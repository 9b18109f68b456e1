#pragma once
// Where the player hears from, sent to the driver each frame. Spatialized effects measure their
// distance from `position`.
#include "g3d/Vector.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::snd {

class Listener : public rt::Object {
public:
    g3d::Vector* position = new g3d::Vector(0, 0, 0);
    g3d::Vector* direction = new g3d::Vector(1, 0, 0);
    g3d::Vector* velocity = new g3d::Vector(0, 0, 0);
    g3d::Vector* up = new g3d::Vector(0, 0, 1);
};

}  // namespace gcore::snd
