#include "tool/AutoMove.h"

#include "Entity.h"
#include "binser/SavedClass.h"
#include "rt/Error.h"

namespace tool {

namespace {
[[noreturn]] void notImplemented() { throw rt::Error(u"Not implemented"); }
}  // namespace

AutoMove* AutoMove::construct(Entity* parent) {
    speed = 1;
    this->parent = parent;
    init();
    return this;
}

bool AutoMove::goto_(rt::Int, rt::Int) { notImplemented(); }

bool AutoMove::gotoPixel(rt::Float, rt::Float) { notImplemented(); }

void AutoMove::stop() { notImplemented(); }

void AutoMove::update() { notImplemented(); }

bool AutoMove::canGoto(rt::Int, rt::Int) { notImplemented(); }

bool AutoMove::hasTarget() { notImplemented(); }

CPoint* AutoMove::getNextPoint() { notImplemented(); }

}  // namespace tool

template <class V>
void tool::AutoMove::visitFields(V& v) {
    v(u"speed", speed);
    v(u"parent", parent);
}
VV_CLASS(tool::AutoMove);
