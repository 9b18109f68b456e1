#include "libs/tilemap/_Segment/IntersectionGroup.h"

#include "libs/tilemap/Segment.h"
#include "rt/Error.h"

namespace {

rt::Int indexIn(rt::Map<libs::tilemap::Segment*, rt::Int>* index, rt::Array<libs::tilemap::Segment*>* list,
                libs::tilemap::Segment* s) {
    if (rt::Int* found = index->getPtr(s)) return *found;
    rt::Int i = list->length();
    list->push(s);
    index->set(s, i);
    return i;
}

}  // namespace

void libs::tilemap::_Segment::IntersectionGroup::addIntersection(Segment* s, Segment* t) {
    if (s->isHorizontal() == t->isHorizontal())
        throw rt::Error(u"Cannot add an intersection between two vertical/horizontal segments");
    Segment* h = s->isHorizontal() ? s : t;
    Segment* v = s->isHorizontal() ? t : s;
    rt::Int hi = indexIn(hSegToIndex, hSegs, h);
    rt::Int vi = indexIn(vSegToIndex, vSegs, v);
    intersections->push(Intersection{hi, vi});
}
