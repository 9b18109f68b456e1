#include "g2d/col/Circle.h"

#include "g2d/col/Point.h"

namespace g2d::col {

bool Circle::contains(const Point* p) {
    rt::Float dx = p->x - x, dy = p->y - y;
    return dx * dx + dy * dy - ray * ray <= 0;
}

}  // namespace g2d::col
