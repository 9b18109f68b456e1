#include "tool/AutoMove.h"

#include "Entity.h"
#include "binser/SavedClass.h"
#include "rt/Error.h"

template <class V>
void tool::AutoMove::visitFields(V& v) {
    v(u"speed", speed);
    v(u"parent", parent);
}
VV_CLASS(tool::AutoMove);

tool::AutoMove* tool::AutoMove::construct(Entity* parent) {
    speed = 1;
    this->parent = parent;
    init();
    return this;
}

bool tool::AutoMove::goto_(rt::Int, rt::Int) { throw rt::Error(u"Not implemented"); }
bool tool::AutoMove::gotoPixel(rt::Float, rt::Float) { throw rt::Error(u"Not implemented"); }
void tool::AutoMove::stop() { throw rt::Error(u"Not implemented"); }
void tool::AutoMove::update() { throw rt::Error(u"Not implemented"); }
bool tool::AutoMove::canGoto(rt::Int, rt::Int) { throw rt::Error(u"Not implemented"); }
bool tool::AutoMove::hasTarget() { throw rt::Error(u"Not implemented"); }
tool::CPoint* tool::AutoMove::getNextPoint() { throw rt::Error(u"Not implemented"); }
