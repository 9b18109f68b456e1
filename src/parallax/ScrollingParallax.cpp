#include "parallax/ScrollingParallax.h"

#include "g2d/Bitmap.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "parallax/ParallaxDisplay.h"
#include "parallax/ScrollingParallaxData.h"
#include "pr/Level.h"

namespace {

// A number of the description by path; 0 when a step is missing or not a number.
double numberAt(rt::Dyn inf, const rt::String& group, const rt::String& name) {
    if (inf.kind() != rt::Dyn::Kind::Record || !inf.hasField(group)) return 0;
    rt::Dyn g = inf.field(group);
    if (g.kind() != rt::Dyn::Kind::Record || !g.hasField(name)) return 0;
    rt::Dyn v = g.field(name);
    return v.isNumber() ? v.asFloat() : 0;
}

}  // namespace

parallax::ScrollingParallax* parallax::ScrollingParallax::create(pr::Level* lvl, ParallaxDisplay* lDisp,
                                                                 ScrollingDir dir, g2d::Object* p, rt::Dyn inf,
                                                                 rt::Int count, double replaceYLimit) {
    return (new ScrollingParallax())->construct(lvl, lDisp, dir, p, inf, count, replaceYLimit);
}

parallax::ScrollingParallax* parallax::ScrollingParallax::construct(pr::Level* lvl, ParallaxDisplay* lDisp,
                                                                    ScrollingDir dir, g2d::Object* p, rt::Dyn inf,
                                                                    rt::Int count, double replaceYLimit) {
    Process::construct(lvl);
    this->lvl = lvl;
    this->lDisp = lDisp;
    this->dir = dir;
    this->replaceYLimit = replaceYLimit;
    lastParallax = new ScrollingParallaxData(p, inf, numberAt(inf, u"props", u"scrollY"));
    scrollingParallaxes->push(lastParallax);
    auto* image = dynamic_cast<g2d::Bitmap*>(p->getChildAt(0));
    if (image && image->tile) {
        parralaxHeight = image->tile->height;
        generateParallaxes(count);
    } else {
        enabled = false;
    }
    return this;
}

void parallax::ScrollingParallax::update() {
    if (!enabled) return;
    for (rt::Int i = 0; i < scrollingParallaxes->length(); i++) {
        ScrollingParallaxData* copy = (*scrollingParallaxes)[i];
        if (copy->p->get_y() < replaceYLimit) rePosParallax(copy);
        copy->p->set_y(copy->p->get_y() + tmod * copy->speed);
    }
}

void parallax::ScrollingParallax::generateParallaxes(rt::Int count) {
    for (rt::Int i = 1; i <= count; i++) {
        g2d::Object* p = lDisp->generateParallax(lastParallax->inf);
        p->set_y(lastParallax->p->get_y() - i * parralaxHeight);
        scrollingParallaxes->push(new ScrollingParallaxData(p, lastParallax->inf, lastParallax->speed));
    }
}

void parallax::ScrollingParallax::rePosParallax(ScrollingParallaxData* copy) {
    g2d::col::Bounds* bounds = lDisp->getParallaxBounds(copy->inf);
    if (!bounds) bounds = lDisp->getLevelBounds();
    copy->p->set_x((bounds->xMax - bounds->xMin) * numberAt(copy->inf, u"position", u"levelX") +
                  numberAt(copy->inf, u"position", u"offsetX"));
    copy->p->set_y(lastParallax->p->get_y() + parralaxHeight);
    lastParallax = copy;
}
