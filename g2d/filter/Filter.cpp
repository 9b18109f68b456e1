#include "g2d/filter/Filter.h"

#include "g2d/Object.h"
#include "g2d/col/Bounds.h"

namespace g2d::filter {

void Filter::sync(RenderContext*, g2d::Object*) {}

Tile* Filter::draw(RenderContext*, Tile* input) { return input; }

void Filter::getBounds(g2d::Object* node, col::Bounds* out) {
    node->getBounds(node, out);
    out->xMin -= boundsExtend;
    out->yMin -= boundsExtend;
    out->xMax += boundsExtend;
    out->yMax += boundsExtend;
}

}  // namespace g2d::filter
