#include "g2d/col/Bounds.h"

#include "g2d/col/Point.h"

namespace g2d::col {

void Bounds::addPoint(const Point* p) { addPos(p->x, p->y); }

}  // namespace g2d::col
