#include "g3d/scene/Scene.h"

#include <cmath>
#include <cstdint>

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/col/Collider.h"
#include "g3d/col/Ray.h"
#include "g3d/impl/Driver.h"
#include "g3d/mat/MaterialSetup.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Object.h"
#include "g3d/scene/Interactive.h"
#include "g3d/scene/LightSystem.h"
#include "g3d/scene/PassObjects.h"
#include "g3d/scene/Renderer.h"
#include "gcore/Event.h"
#include "gcore/SceneEvents.h"
#include "gcore/Window.h"

namespace g3d::scene {

namespace {

// The interactive's object and every node above it are shown.
bool visibleUp(Object* o) {
    for (; o; o = o->parent)
        if (!o->isVisible()) return false;
    return true;
}

// p x m as a point (w = 1) or a direction (w = 0), into r.
void transform(const Matrix* m, rt::Float x, rt::Float y, rt::Float z, rt::Float w, rt::Float& rx, rt::Float& ry,
               rt::Float& rz) {
    rx = x * m->_11 + y * m->_21 + z * m->_31 + w * m->_41;
    ry = x * m->_12 + y * m->_22 + z * m->_32 + w * m->_42;
    rz = x * m->_13 + y * m->_23 + z * m->_33 + w * m->_43;
}

}  // namespace

Scene::Scene() {
    window = gcore::Window::inst;
    camera = new Camera();
    if (Engine::CURRENT && Engine::CURRENT->height > 0)
        camera->screenRatio = static_cast<rt::Float>(Engine::CURRENT->width) / Engine::CURRENT->height;
    ctx = new RenderContext();
    mat::MaterialSetup* setup = mat::MaterialSetup::get_current();
    set_renderer(setup->createRenderer());
    lightSystem = setup->createLightSystem();
}

void Scene::set_renderer(Renderer* r) {
    renderer = r;
    if (r) r->ctx = ctx;
}

void Scene::render(Engine* engine) {
    if (!hasFlag(allocated)) onAdd();
    mat::Texture* target = engine->getCurrentTarget();
    rt::Int w = target ? target->width : engine->width;
    rt::Int h = target ? target->height : engine->height;
    if (h > 0) camera->screenRatio = static_cast<rt::Float>(w) / h;
    camera->update();
    if (camera->rightHanded) engine->driver->setRenderFlag(impl::RenderFlag::CameraHandness, 1);
    ctx->engine = engine;
    ctx->camera = camera;
    ctx->scene = this;
    ctx->start();
    renderer->start();
    syncRec(ctx);
    emitRec(ctx);
    // Group the pass objects by pass: a stable sort by pass id, then one group per run.
    ctx->passes = pass::sortPassList(ctx->passes, [](pass::Object* a, pass::Object* b) {
        return a->pass->passId < b->pass->passId;
    });
    groups->resize(0);
    for (pass::Object* p = ctx->passes; p;) {
        auto* g = new PassObjects();
        g->name = p->pass->name;
        g->passes = p;
        pass::Object* last = p;
        while (last->next && last->next->pass->passId == p->pass->passId) last = last->next;
        p = last->next;
        last->next = nullptr;
        groups->push(g);
    }
    ctx->lightSystem = lightSystem;
    lightSystem->initLights(ctx);
    renderer->process(groups);
    if (camera->rightHanded) engine->driver->setRenderFlag(impl::RenderFlag::CameraHandness, 0);
    ctx->done();
    ctx->engine = nullptr;
    ctx->camera = nullptr;
    ctx->scene = nullptr;
}

void Scene::setEvents(gcore::SceneEvents* events) { this->events = events; }

void Scene::addEventTarget(Interactive* i) { interactives->push(i); }

void Scene::removeEventTarget(Interactive* i) {
    if (interactives->remove(i) && events) events->onRemove(i);
}

gcore::Interactive* Scene::handleEvent(gcore::Event* e, gcore::Interactive* last) {
    if (interactives->length() == 0) return nullptr;
    if (hitInteractives->length() == 0) {
        rt::Float sx = (e->relX / window->get_width() - 0.5) * 2;
        rt::Float sy = (e->relY / window->get_height() - 0.5) * -2;
        Vector* p0 = camera->unproject(sx, sy, 0);
        Vector* p1 = camera->unproject(sx, sy, 1);
        auto* world = new col::Ray();
        world->px = p0->x;
        world->py = p0->y;
        world->pz = p0->z;
        world->lx = p1->x - p0->x;
        world->ly = p1->y - p0->y;
        world->lz = p1->z - p0->z;
        world->normalize();
        auto* local = new col::Ray();
        // The local ray of each candidate: kept per candidate for the precise test below.
        auto* rays = new rt::Array<col::Ray*>();
        rt::Int best = INT32_MIN;
        for (Interactive* i : *interactives) {
            if (i->priority < best || !visibleUp(i)) continue;
            Matrix* inv = i->getInvPos();
            transform(inv, world->px, world->py, world->pz, 1, local->px, local->py, local->pz);
            transform(inv, world->lx, world->ly, world->lz, 0, local->lx, local->ly, local->lz);
            local->normalize();
            if (std::isnan(local->lx) || std::isnan(local->ly) || std::isnan(local->lz)) continue;
            rt::Float d = i->shape->rayIntersection(local, i->bestMatch);
            if (d < 0) continue;
            i->hitPoint->set(local->px + d * local->lx, local->py + d * local->ly, local->pz + d * local->lz, 0);
            if (i->priority > best) {
                hitInteractives->resize(0);
                rays->resize(0);
                best = i->priority;
            }
            hitInteractives->push(i);
            auto* kept = new col::Ray();
            *kept = *local;
            rays->push(kept);
        }
        if (hitInteractives->length() == 0) return nullptr;
        if (hitInteractives->length() > 1) {
            auto* key = new Vector();
            for (rt::Int k = 0; k < hitInteractives->length(); k++) {
                Interactive* i = (*hitInteractives)[k];
                col::Ray* r = (*rays)[k];
                rt::Float add = 0;
                if (i->preciseShape) {
                    rt::Float d = i->preciseShape->rayIntersection(r, true);
                    if (d > 0)
                        i->hitPoint->set(r->px + d * r->lx, r->py + d * r->ly, r->pz + d * r->lz, 0);
                    else
                        add = 1;  // behind every precise hit
                }
                key->set(i->hitPoint->x, i->hitPoint->y, i->hitPoint->z, 1);
                i->localToGlobal(key);
                rt::Float x = key->x, y = key->y, z = key->z;
                const Matrix* m = camera->m;
                rt::Float pz = x * m->_13 + y * m->_23 + z * m->_33 + m->_43;
                rt::Float pw = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
                i->hitPoint->w = add + pz / pw;
            }
            // Stable insertion sort, farthest first: the nearest ends last.
            for (rt::Int a = 1; a < hitInteractives->length(); a++) {
                Interactive* cur = (*hitInteractives)[a];
                rt::Int b = a - 1;
                while (b >= 0 && (*hitInteractives)[b]->hitPoint->w < cur->hitPoint->w) {
                    hitInteractives->set(b + 1, (*hitInteractives)[b]);
                    b--;
                }
                hitInteractives->set(b + 1, cur);
            }
        }
        hitInteractives->unshift(nullptr);
    }
    while (hitInteractives->length() > 0) {
        Interactive* i = hitInteractives->pop();
        if (!i) {
            hitInteractives->resize(0);
            return nullptr;
        }
        e->relX = i->hitPoint->x;
        e->relY = i->hitPoint->y;
        e->relZ = i->hitPoint->z;
        i->handleEvent(e);
        if (e->cancel) {
            e->cancel = false;
            continue;
        }
        if (!e->propagate) hitInteractives->resize(0);
        return i;
    }
    return nullptr;
}

void Scene::dispatchEvent(gcore::Event* e, gcore::Interactive* to) { to->handleEvent(e); }

void Scene::dispatchListeners(gcore::Event* e) {
    for (const rt::Fn<void(gcore::Event*)>& l : *eventListeners) {
        l(e);
        if (!e->propagate) break;
    }
}

bool Scene::isInteractiveVisible(gcore::Interactive* i) {
    auto* o = dynamic_cast<Interactive*>(i);
    return o && visibleUp(o);
}

}  // namespace g3d::scene
