#pragma once
// A filter turns the picture of a node's subtree into another picture. The node's draw pass
// (Object::drawFilters) renders the subtree into an off-screen texture just large enough for
// the visible part of its bounds, hands a tile of that texture to the filter's `draw`, and
// draws the tile it gets back with the node's transform, alpha and blend mode. A filter keeps
// no per-frame state, so several nodes may share one as long as they are not nested.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Object;
class RenderContext;
class Tile;
namespace col {
class Bounds;
}
}  // namespace g2d

namespace g2d::filter {

class Filter : public rt::Object {
public:
    Filter() = default;

    // Before the area is measured: a filter whose effect spreads adjusts boundsExtend here.
    virtual void sync(RenderContext* ctx, g2d::Object* node);
    // The picture of the subtree (premultiplied alpha) in, the result out; none draws nothing.
    virtual Tile* draw(RenderContext* ctx, Tile* input);

    void bind(g2d::Object*) {}
    void unbind(g2d::Object*) {}
    // The node's own bounds grown by boundsExtend on every side.
    void getBounds(g2d::Object* node, col::Bounds* out);

    bool autoBounds = true;        // false: getBounds decides the area
    rt::Float boundsExtend = 0;    // local units on every side; negative: no automatic area
    bool smooth = false;
};

}  // namespace g2d::filter
