#pragma once
// One connected group of crossing chords: its horizontal and vertical members, in order of first
// appearance, and every crossing as a pair of member indices (a pair may be recorded twice).
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {
class Segment;
}

namespace libs::tilemap::_Segment {

struct Intersection {
    rt::Int h = 0;  // index into hSegs
    rt::Int v = 0;  // index into vSegs
};

class IntersectionGroup : public rt::Object {
public:
    // Exactly one of s and t must be horizontal, else "Cannot add an intersection between two
    // vertical/horizontal segments".
    void addIntersection(Segment* s, Segment* t);

    rt::Array<Segment*>* hSegs = new rt::Array<Segment*>();
    rt::Array<Segment*>* vSegs = new rt::Array<Segment*>();
    rt::Array<Intersection>* intersections = new rt::Array<Intersection>();
    rt::Map<Segment*, rt::Int>* hSegToIndex = new rt::Map<Segment*, rt::Int>();  // by identity
    rt::Map<Segment*, rt::Int>* vSegToIndex = new rt::Map<Segment*, rt::Int>();
};

}  // namespace libs::tilemap::_Segment
