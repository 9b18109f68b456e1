#include "libs/tilemap/_PiercedPolygon/PiercedPolygonIterator.h"

#include "libs/tilemap/PiercedPolygon.h"
#include "libs/tilemap/Polygon.h"

bool libs::tilemap::_PiercedPolygon::PiercedPolygonIterator::hasNext() const { return i <= p->holes->length(); }

libs::tilemap::Polygon* libs::tilemap::_PiercedPolygon::PiercedPolygonIterator::next() {
    Polygon* out = i == 0 ? p->shape : (*p->holes)[i - 1];
    i++;
    return out;
}
