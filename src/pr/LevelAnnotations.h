#pragma once
// The entity classes a level keeps a list of entities for. A level makes one empty list per
// class id here when it starts, and every entity it registers joins the list of each id of its
// class-id chain that the level keeps, so asking for the entities of a class also yields those
// of its subclasses.
#include "rt/Array.h"
#include "rt/Types.h"

namespace pr {

class LevelAnnotations {
public:
    static constexpr rt::Int ENTITIES_BY_CLASS_USED_COUNT = 222;
    // The dotted names of those classes, in the order the lists are made.
    static const char16_t* const ENTITIES_BY_CLASS_USED_NAMES[ENTITIES_BY_CLASS_USED_COUNT];
    // Their name-based class ids, in the same order; computed once.
    static rt::Array<rt::Int>* entitiesByClassUsed();
};

}  // namespace pr
