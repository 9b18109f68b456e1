#include "g2d/Object.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "g2d/Drawable.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Point.h"
#include "g2d/filter/Filter.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Base2d.h"
#include "rt/Error.h"

namespace g2d {

Object* Object::construct(Object* parent) {
    set_visible(true);
    if (parent) parent->addChild(this);
    return this;
}

void Object::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    refreshPos();
    rt::Int n = children->length();
    if (n == 0) {
        out->empty();
        return;
    }
    if (n == 1) {
        Object* c = (*children)[0];
        if (c->visible)
            c->getBoundsRec(relativeTo, out, forSize);
        else
            out->empty();
        return;
    }
    rt::Float xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    for (rt::Int i = 0; i < n; i++) {
        Object* c = (*children)[i];
        if (!c->visible) continue;
        c->getBoundsRec(relativeTo, out, forSize);
        if (out->xMin < xmin) xmin = out->xMin;
        if (out->yMin < ymin) ymin = out->yMin;
        if (out->xMax > xmax) xmax = out->xMax;
        if (out->yMax > ymax) ymax = out->yMax;
    }
    out->xMin = xmin;
    out->yMin = ymin;
    out->xMax = xmax;
    out->yMax = ymax;
}

bool Object::set_visible(bool b) {
    if (visible == b) return b;
    visible = b;
    if (parentContainer) parentContainer->contentChanged(this);
    return b;
}

void Object::addChild(Object* s) { addChildAt(s, children->length()); }

void Object::addChildAt(Object* s, rt::Int pos) {
    if (pos < 0) pos = 0;
    if (pos > children->length()) pos = children->length();
    checkRecursive(s);
    if (s->parent) {
        // Taken out without onRemove: a move between two allocated parents is not a removal.
        bool old = s->allocated;
        s->allocated = false;
        s->parent->removeChild(s);
        s->allocated = old;
    }
    // The old parent may have been this node: clamp again to the shorter list.
    if (pos > children->length()) pos = children->length();
    children->insert(pos, s);
    if (!allocated && s->allocated) s->onRemove();
    s->parentContainer = parentContainer;
    s->parent = this;
    s->posChanged = true;
    if (allocated) {
        if (!s->allocated)
            s->onAdd();
        else
            s->onParentChanged();
    }
    if (parentContainer) parentContainer->contentChanged(this);
}

void Object::onParentChanged() {
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->onParentChanged();
}

void Object::onAdd() {
    allocated = true;
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->onAdd();
}

void Object::onRemove() {
    allocated = false;
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->onRemove();
}

void Object::removeChild(Object* s) {
    if (!children->remove(s)) return;
    if (s->allocated) s->onRemove();
    s->parent = nullptr;
    if (s->parentContainer) s->setParentContainer(nullptr);
    s->posChanged = true;
    if (parentContainer) parentContainer->contentChanged(this);
}

void Object::setParentContainer(Object* c) {
    parentContainer = c;
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->setParentContainer(c);
}

void Object::removeChildren() {
    while (children->length() > 0) removeChild((*children)[0]);
}

void Object::draw(RenderContext* ctx) {}

void Object::sync(RenderContext* ctx) {
    bool changed = posChanged;
    if (changed) {
        calcAbsPos();
        posChanged = false;
    }
    lastFrame = ctx->frame;
    // A child's sync may add or remove children: start over when the list moved under us; the
    // frame stamp keeps any child from being synchronised twice.
    rt::Int p = 0, len = children->length();
    while (p < len) {
        Object* c = children->get(p);
        if (!c) break;
        if (c->lastFrame != ctx->frame) {
            if (changed) c->posChanged = true;
            c->sync(ctx);
        }
        if (children->get(p) != c) {
            p = 0;
            len = children->length();
        } else {
            p++;
        }
    }
}

void Object::calcAbsPos() {
    rt::Float a, b, c, d;
    if (rotation == 0) {
        a = scaleX;
        b = 0;
        c = 0;
        d = scaleY;
    } else {
        rt::Float cr = std::cos(rotation), sr = std::sin(rotation);
        a = scaleX * cr;
        b = scaleX * sr;
        c = -scaleY * sr;
        d = scaleY * cr;
    }
    if (!parent) {
        matA = a;
        matB = b;
        matC = c;
        matD = d;
        absX = x;
        absY = y;
        return;
    }
    Object* p = parent;
    absX = x * p->matA + y * p->matC + p->absX;
    absY = x * p->matB + y * p->matD + p->absY;
    if (rotation == 0) {
        matA = scaleX * p->matA;
        matB = scaleX * p->matB;
        matC = scaleY * p->matC;
        matD = scaleY * p->matD;
    } else {
        matA = a * p->matA + b * p->matC;
        matB = a * p->matB + b * p->matD;
        matC = c * p->matA + d * p->matC;
        matD = c * p->matB + d * p->matD;
    }
}

void Object::emitTile(RenderContext* ctx, Tile* tile) {
    if (!nullDrawable) nullDrawable = new Drawable();
    nullDrawable->absX = absX;
    nullDrawable->absY = absY;
    nullDrawable->matA = matA;
    nullDrawable->matB = matB;
    nullDrawable->matC = matC;
    nullDrawable->matD = matD;
    ctx->drawTile(nullDrawable, tile);
}

void Object::drawRec(RenderContext* ctx) {
    if (!visible) return;
    refreshPos();
    if (filter) {
        drawFilters(ctx);
        return;
    }
    rt::Float old = ctx->globalAlpha;
    ctx->globalAlpha *= alpha;
    if (ctx->front2back) {
        for (rt::Int i = children->length() - 1; i >= 0; i--) children->get(i)->drawRec(ctx);
        draw(ctx);
    } else {
        draw(ctx);
        for (rt::Int i = 0; i < children->length(); i++) children->get(i)->drawRec(ctx);
    }
    ctx->globalAlpha = old;
}

rt::String Object::toString() {
    rt::String c = getClassName();
    return name.isNull() ? c : name + u"(" + c + u")";
}

void Object::contentChanged(Object* s) {}

void Object::constraintSize(rt::Float width, rt::Float height) {}

void Object::remove() {
    if (parent) parent->removeChild(this);
}

void Object::drawTo(g3d::mat::Texture* t) {
    Scene* s = getScene();
    if (s) {
        s->drawImplTo(this, t);
        return;
    }
    s = new Scene();
    s->drawImplTo(this, t);
    s->dispose();
}

Object* Object::getObjectByName(const rt::String& name) {
    if (this->name == name) return this;
    for (rt::Int i = 0; i < children->length(); i++)
        if (Object* o = (*children)[i]->getObjectByName(name)) return o;
    return nullptr;
}

Object* Object::find(const rt::Fn<Object*(Object*)>& f) {
    if (Object* v = f(this)) return v;
    for (rt::Int i = 0; i < children->length(); i++)
        if (Object* v = (*children)[i]->find(f)) return v;
    return nullptr;
}

rt::Int Object::getObjectsCount() const {
    rt::Int k = 0;
    for (rt::Int i = 0; i < children->length(); i++) k += 1 + (*children)[i]->getObjectsCount();
    return k;
}

Scene* Object::getScene() {
    Object* p = this;
    while (p->parent) p = p->parent;
    return dynamic_cast<Scene*>(p);
}

rt::String Object::getClassName() const {
    int status = 0;
    // The demangler's buffer is copied into a collected string and freed at once.
    char* raw = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    rt::String n = rt::String::fromUtf8(status == 0 && raw ? raw : typeid(*this).name());
    std::free(raw);
    return n.replace(u"::", u".");
}

void Object::syncPos() {
    if (parent) parent->syncPos();
    refreshPos();
}

col::Point* Object::localToGlobal(col::Point* pt) {
    syncPos();
    if (!pt) pt = new col::Point();
    rt::Float px = pt->x * matA + pt->y * matC + absX;
    rt::Float py = pt->x * matB + pt->y * matD + absY;
    pt->x = px;
    pt->y = py;
    return pt;
}

col::Point* Object::globalToLocal(col::Point* pt) {
    syncPos();
    rt::Float dx = pt->x - absX, dy = pt->y - absY;
    rt::Float det = matA * matD - matB * matC;
    pt->x = (dx * matD - dy * matC) / det;
    pt->y = (dy * matA - dx * matB) / det;
    return pt;
}

namespace {

// An empty result becomes a box of no size at the node's origin.
void collapseIfEmpty(Object* o, Object* relativeTo, col::Bounds* out) {
    if (!out->isEmpty()) return;
    o->addBounds(relativeTo, out, -1, -1, 2, 2);
    out->xMin = out->xMax = (out->xMin + out->xMax) * 0.5;
    out->yMin = out->yMax = (out->yMin + out->yMax) * 0.5;
}

}  // namespace

col::Bounds* Object::getBounds(Object* relativeTo, col::Bounds* out) {
    if (!out) out = new col::Bounds();
    out->empty();
    if (relativeTo) relativeTo->syncPos();
    if (relativeTo != this) syncPos();
    getBoundsRec(relativeTo, out, false);
    collapseIfEmpty(this, relativeTo, out);
    return out;
}

col::Bounds* Object::getSize(col::Bounds* out) {
    if (!out) out = new col::Bounds();
    out->empty();
    syncPos();
    getBoundsRec(parent, out, true);
    collapseIfEmpty(this, parent, out);
    out->offset(-x, -y);
    return out;
}

void Object::addBounds(Object* relativeTo, col::Bounds* out, rt::Float dx, rt::Float dy, rt::Float width,
                       rt::Float height) {
    if (width <= 0 || height <= 0) return;
    if (relativeTo == this) {
        out->addPos(dx, dy);
        out->addPos(dx + width, dy + height);
        return;
    }
    rt::Float cx[4] = {dx, dx + width, dx, dx + width};
    rt::Float cy[4] = {dy, dy, dy + height, dy + height};
    if (!relativeTo) {
        for (int i = 0; i < 4; i++) out->addPos(cx[i] * matA + cy[i] * matC + absX, cx[i] * matB + cy[i] * matD + absY);
        return;
    }
    Object* r = relativeTo;
    rt::Float det = r->matA * r->matD - r->matB * r->matC;
    if (det == 0) return;
    rt::Float ia = r->matD / det, ib = -r->matB / det, ic = -r->matC / det, id = r->matA / det;
    rt::Float ox = absX - r->absX, oy = absY - r->absY;
    for (int i = 0; i < 4; i++) {
        rt::Float px = cx[i] * matA + cy[i] * matC + ox;
        rt::Float py = cx[i] * matB + cy[i] * matD + oy;
        out->addPos(px * ia + py * ic, px * ib + py * id);
    }
}

void Object::checkRecursive(Object* s) {
    for (Object* p = this; p; p = p->parent)
        if (p == s) throw rt::Error(u"Recursive addChild");
}

void Object::refreshPos() {
    if (!posChanged) return;
    calcAbsPos();
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->posChanged = true;
    posChanged = false;
}

namespace {

// The node's absolute transform, followed by the filter matrices while a filter pass runs.
struct Affine {
    rt::Float a, b, c, d, x, y;
};

Affine effectiveTransform(Object* o, RenderContext* ctx) {
    Affine m{o->matA, o->matB, o->matC, o->matD, o->absX, o->absY};
    if (!ctx->inFilter) return m;
    g3d::Vector* f1 = ctx->baseShader->filterMatrixA__;
    g3d::Vector* f2 = ctx->baseShader->filterMatrixB__;
    return Affine{m.a * f1->x + m.b * f1->y, m.a * f2->x + m.b * f2->y, m.c * f1->x + m.d * f1->y,
                  m.c * f2->x + m.d * f2->y, m.x * f1->x + m.y * f1->y + f1->z, m.x * f2->x + m.y * f2->y + f2->z};
}

}  // namespace

void Object::clipBounds(RenderContext* ctx, col::Bounds* b) {
    if (b->xMax < b->xMin || b->yMax < b->yMin) return;
    Affine m = effectiveTransform(this, ctx);
    rt::Float xs[2] = {b->xMin, b->xMax}, ys[2] = {b->yMin, b->yMax};
    col::Bounds v;
    for (rt::Float px : xs)
        for (rt::Float py : ys) v.addPos(px * m.a + py * m.c + m.x, px * m.b + py * m.d + m.y);
    if (v.xMin < ctx->curX) v.xMin = ctx->curX;
    if (v.yMin < ctx->curY) v.yMin = ctx->curY;
    if (v.xMax > ctx->curX + ctx->curWidth) v.xMax = ctx->curX + ctx->curWidth;
    if (v.yMax > ctx->curY + ctx->curHeight) v.yMax = ctx->curY + ctx->curHeight;
    // Wholly outside: mapping the crossed-over box back would make a box again.
    if (v.xMax < v.xMin || v.yMax < v.yMin) {
        b->empty();
        return;
    }
    // Back into the node's space: a transform that flattens the node leaves nothing to show.
    rt::Float det = m.a * m.d - m.b * m.c;
    if (det == 0) {
        b->empty();
        return;
    }
    rt::Float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    rt::Float vx[2] = {v.xMin, v.xMax}, vy[2] = {v.yMin, v.yMax};
    col::Bounds back;
    for (rt::Float px : vx)
        for (rt::Float py : vy) {
            rt::Float dx = px - m.x, dy = py - m.y;
            back.addPos(dx * ia + dy * ic, dx * ib + dy * id);
        }
    b->doIntersect(&back);
}

void Object::drawFilters(RenderContext* ctx) {
    if (!ctx->pushFilter(this)) return;
    col::Bounds total;
    filter->sync(ctx, this);
    if (filter->autoBounds) {
        if (filter->boundsExtend >= 0) {
            getBounds(this, ctx->tmpBounds);
            ctx->tmpBounds->xMin -= filter->boundsExtend;
            ctx->tmpBounds->yMin -= filter->boundsExtend;
            ctx->tmpBounds->xMax += filter->boundsExtend;
            ctx->tmpBounds->yMax += filter->boundsExtend;
            total.add(ctx->tmpBounds);
        }
    } else {
        filter->getBounds(this, ctx->tmpBounds);
        total.add(ctx->tmpBounds);
    }
    clipBounds(ctx, &total);
    rt::Float fxMin = std::floor(total.xMin + 1e-10), fyMin = std::floor(total.yMin + 1e-10);
    rt::Float fw = std::ceil(total.xMax - fxMin - 1e-10), fh = std::ceil(total.yMax - fyMin - 1e-10);
    // An empty area (off-screen, no size, or the automatic area switched off) costs no target.
    if (fw <= 0 || fh <= 0 || total.xMax < total.xMin) {
        ctx->popFilter();
        return;
    }
    auto xMin = static_cast<rt::Int>(fxMin), yMin = static_cast<rt::Int>(fyMin);
    auto width = static_cast<rt::Int>(fw), height = static_cast<rt::Int>(fh);
    g3d::mat::Texture* t = ctx->textures->allocTarget(u"filterTemp", width, height, false);
    ctx->pushTarget(t, xMin, yMin, width, height);
    ctx->engine->clear(0);

    rt::Float oldAlpha = ctx->globalAlpha;
    g3d::Vector* fa = ctx->baseShader->filterMatrixA__;
    g3d::Vector* fb = ctx->baseShader->filterMatrixB__;
    rt::Float oldA[3] = {fa->x, fa->y, fa->z}, oldB[3] = {fb->x, fb->y, fb->z};
    // The node itself lands at the texture's origin with an identity transform.
    rt::Float inv = 1 / (matA * matD - matB * matC);
    rt::Float a2 = matD * inv, b2 = -matB * inv, c2 = -matC * inv, d2 = matA * inv;
    rt::Float x2 = -(absX * a2 + absY * c2), y2 = -(absX * b2 + absY * d2);
    fa->set(a2, c2, x2);
    fb->set(b2, d2, y2);
    ctx->globalAlpha = 1;

    draw(ctx);
    for (rt::Int i = 0; i < children->length(); i++) children->get(i)->drawRec(ctx);

    Tile* input = Tile::fromTexture(t);
    input->dx = xMin;
    input->dy = yMin;
    Tile* result = filter->draw(ctx, input);
    if (result && result != input) {
        result->dx += xMin;
        result->dy += yMin;
    }

    fa->set(oldA[0], oldA[1], oldA[2]);
    fb->set(oldB[0], oldB[1], oldB[2]);
    ctx->popTarget();
    ctx->popFilter();

    if (!result) return;
    ctx->currentBlend.reset();
    ctx->inFilterBlend = blendMode;
    ctx->globalAlpha = oldAlpha * alpha;
    emitTile(ctx, result);
    ctx->globalAlpha = oldAlpha;
    ctx->inFilterBlend.reset();
    ctx->currentBlend.reset();
}

}  // namespace g2d
