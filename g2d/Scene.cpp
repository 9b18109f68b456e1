#include "g2d/Scene.h"

#include <cmath>

#include "g2d/RenderContext.h"
#include "g3d/Engine.h"
#include "g3d/mat/Texture.h"
#include "rt/Error.h"
#include "gcore/Event.h"
#include "g2d/Interactive.h"
#include "g2d/col/Collider.h"
#include "g2d/col/Point.h"
#include "gcore/Interactive.h"
#include "gcore/SceneEvents.h"
#include "gcore/Window.h"

namespace g2d {

Scene::Scene() : ctx(new RenderContext(this)), window(gcore::Window::getInstance()), shapePoint(new col::Point()) {
    if (g3d::Engine* engine = g3d::Engine::CURRENT) {
        width = engine->width;
        height = engine->height;
    }
    posChanged = true;
}

void Scene::set_zoom(rt::Int z) {
    g3d::Engine* engine = g3d::Engine::CURRENT;
    rt::Int ww = window ? window->get_width() : engine ? engine->width : width;
    rt::Int wh = window ? window->get_height() : engine ? engine->height : height;
    auto tw = static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(ww) / z));
    auto th = static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(wh) / z));
    // Whole scene units on screen: the back buffer takes the next multiple of the zoom.
    if (engine && (tw * z != engine->width || th * z != engine->height)) engine->resize(tw * z, th * z);
    width = tw;
    height = th;
    fixedSize = true;
    posChanged = true;
    zoom = z;
}

void Scene::setFixedSize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
    fixedSize = true;
    posChanged = true;
}

void Scene::checkResize() {
    if (fixedSize && zoom == 0) return;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (!engine) return;
    rt::Int z = zoom == 0 ? 1 : zoom;
    if (z * width == engine->width && z * height == engine->height) return;
    width = engine->width;
    height = engine->height;
    posChanged = true;
    if (zoom != 0) set_zoom(zoom);
}

void Scene::render(g3d::Engine* engine) {
    ctx->engine = engine;
    ctx->start();
    ctx->globalAlpha = alpha;
    sync(ctx);
    if (children->isEmpty()) return;
    ctx->begin();
    ctx->drawScene();
    ctx->end();
}

void Scene::drawImplTo(Object* s, g3d::mat::Texture* t) {
    if (!t->hasFlag(g3d::mat::TextureFlags::Target))
        throw rt::Error(u"Can only draw to texture created with Target flag");
    ctx->engine = g3d::Engine::CURRENT;
    ctx->engine->begin();
    ctx->globalAlpha = alpha;
    ctx->begin();
    // Binding a target marks it cleared, and pushing binds it at once: read the flag first.
    bool cleared = t->hasFlag(g3d::mat::TextureFlags::WasCleared);
    ctx->pushTarget(t);
    if (!cleared) ctx->engine->clear(0);
    s->drawRec(ctx);
    ctx->popTarget();
}

void Scene::dispose() {
    if (allocated) onRemove();
    ctx->dispose();
}

void Scene::sync(RenderContext* ctx) {
    if (!allocated) onAdd();
    checkResize();
    Object::sync(ctx);
}

void Scene::setElapsedTime(rt::Float elapsedTime) { ctx->elapsedTime = elapsedTime; }

void Scene::setEvents(gcore::SceneEvents* events) { this->events = events; }

namespace {

// The event's position in the area's local space, by the exact inverse of its transform; false
// when the transform is degenerate or mirrored or, with `test`, when the point is outside.
bool rectLocal(Interactive* i, rt::Float dx, rt::Float dy, gcore::Event* e, bool test) {
    rt::Float w = i->width, h = i->height;
    rt::Float kx = h * (i->matD * dx - i->matC * dy);
    rt::Float ky = w * (i->matA * dy - i->matB * dx);
    rt::Float m = w * h * (i->matA * i->matD - i->matB * i->matC);
    if (test && !(kx >= 0 && kx < m && ky >= 0 && ky < m)) return false;
    e->relX = w * kx / m;
    e->relY = h * ky / m;
    return true;
}

bool shown(Object* o) {
    for (; o; o = o->parent)
        if (!o->visible) return false;
    return true;
}

}  // namespace

gcore::Interactive* Scene::handleEvent(gcore::Event* e, gcore::Interactive* last) {
    screenToLocal(e);
    rt::Float ex = e->relX, ey = e->relY;
    rt::Int index = 0;
    if (last) {
        auto* l = dynamic_cast<Interactive*>(last);
        index = l ? interactive->indexOf(l) + 1 : 0;
    }
    for (rt::Int k = index; k < interactive->length(); k++) {
        Interactive* i = (*interactive)[k];
        rt::Float dx = ex - i->absX, dy = ey - i->absY;
        if (i->shape) {
            shapePoint->x = (dx * i->matD - dy * i->matC) * i->invDet + i->shapeX;
            shapePoint->y = (dy * i->matA - dx * i->matB) * i->invDet + i->shapeY;
            if (!i->shape->contains(shapePoint)) continue;
            if (!shown(i)) continue;
            e->relX = shapePoint->x - i->shapeX;
            e->relY = shapePoint->y - i->shapeY;
        } else {
            if (!rectLocal(i, dx, dy, e, true) || !shown(i)) {
                e->relX = ex;
                e->relY = ey;
                continue;
            }
        }
        i->handleEvent(e);
        if (e->cancel) {
            e->cancel = false;
            e->propagate = false;
            e->relX = ex;
            e->relY = ey;
            continue;
        }
        return i;
    }
    return nullptr;
}

void Scene::dispatchEvent(gcore::Event* e, gcore::Interactive* to) {
    screenToLocal(e);
    if (auto* i = dynamic_cast<Interactive*>(to)) rectLocal(i, e->relX - i->absX, e->relY - i->absY, e, false);
    to->handleEvent(e);
}

void Scene::dispatchListeners(gcore::Event* e) {
    screenToLocal(e);
    for (rt::Int i = 0; i < eventListeners->length(); i++) {
        (*eventListeners)[i](e);
        if (!e->propagate) break;
    }
}

bool Scene::isInteractiveVisible(gcore::Interactive* i) {
    auto* node = dynamic_cast<Object*>(i);
    if (!node) return false;
    for (; node; node = node->parent)
        if (!node->visible) return false;
    return true;
}

void Scene::screenToLocal(gcore::Event* e) {
    // For the usual root (no position, scale 1, no rotation) a rescale of the window's pixels.
    if (!window || window->get_width() == 0 || window->get_height() == 0) return;
    syncPos();
    rt::Float x = e->relX * width / (scaleX * window->get_width()) - this->x;
    rt::Float y = e->relY * height / (scaleY * window->get_height()) - this->y;
    e->relX = x * matA + y * matB + absX;
    e->relY = x * matC + y * matD + absY;
}

void Scene::addEventTarget(Interactive* i) {
    auto level = [](Object* o) {
        rt::Int k = 0;
        for (; o; o = o->parent) k++;
        return k;
    };
    rt::Int il = level(i);
    for (rt::Int j = 0; j < interactive->length(); j++) {
        Object* a = i;
        Object* b = (*interactive)[j];
        rt::Int al = il, bl = level(b);
        Object* aPath = nullptr;
        Object* bPath = nullptr;
        for (; al > bl; al--) {
            aPath = a;
            a = a->parent;
        }
        for (; bl > al; bl--) {
            bPath = b;
            b = b->parent;
        }
        while (a != b) {
            aPath = a;
            a = a->parent;
            bPath = b;
            b = b->parent;
        }
        // a is the common ancestor: the later branch is drawn above, so it is tested first.
        if (a->getChildIndex(aPath) > a->getChildIndex(bPath)) {
            interactive->insert(j, i);
            return;
        }
    }
    interactive->push(i);
}

void Scene::removeEventTarget(Interactive* i, bool notify) {
    interactive->remove(i);
    if (notify && events) events->onRemove(i);
}

void Scene::startDrag(rt::Fn<void(gcore::Event*)> f, rt::Fn<void()> onCancel, gcore::Event* refEvent) {
    if (!events) return;
    Scene* self = this;
    events->startDrag(
        [self, f](gcore::Event* e) {
            self->screenToLocal(e);
            f(e);
        },
        onCancel, refEvent);
}

void Scene::stopDrag() {
    if (events) events->stopDrag();
}

}  // namespace g2d
