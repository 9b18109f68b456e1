#include "g3d/scene/LightSystem.h"

#include "g3d/Camera.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/col/Frustum.h"
#include "g3d/col/Sphere.h"
#include "g3d/scene/Light.h"
#include "g3d/scene/Object.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/shader/AmbientLight.h"
#include "gsl/Globals.h"
#include "gsl/ShaderList.h"

namespace g3d::scene {

LightSystem::LightSystem() {
    ambientShader = new shader::AmbientLight();
    ambientLight = new Vector(0.5, 0.5, 0.5, 1);
    set_additiveLighting(true);
}

void LightSystem::set_additiveLighting(bool v) { ambientShader->additive__ = v; }

bool LightSystem::get_additiveLighting() const { return ambientShader->additive__; }

void LightSystem::initLights(RenderContext* ctx) {
    lightCount = 0;
    this->ctx = ctx;
    if (!ctx->lights) return;
    if (!frustum) {
        frustum = new col::Frustum();
        sphere = new col::Sphere();
    }
    frustum->loadMatrix(ctx->camera->m);
    Light* prev = nullptr;
    for (Light* l = ctx->lights; l; l = l->next) {
        Matrix* m = l->getAbsPos();
        sphere->x = m->_41;
        sphere->y = m->_42;
        sphere->z = m->_43;
        sphere->r = l->cullingDistance;
        if (!ctx->computingStatic && !frustum->hasSphere(sphere)) {
            if (prev)
                prev->next = l->next;
            else
                ctx->lights = l->next;
            continue;
        }
        lightCount++;
        l->objectDistance = 0;
        prev = l;
    }
    if (lightCount <= maxLightsPerObject) sortLights();
}

rt::Int LightSystem::sortLight(Light* a, Light* b) {
    if (a->priority != b->priority) return b->priority - a->priority;
    return a->objectDistance < b->objectDistance ? -1 : 1;
}

void LightSystem::sortLights() {
    // Stable merge sort of the frame's list.
    struct Sort {
        static Light* run(Light* list) {
            if (!list || !list->next) return list;
            Light* slow = list;
            for (Light* fast = list->next; fast && fast->next; fast = fast->next->next) slow = slow->next;
            Light* second = slow->next;
            slow->next = nullptr;
            Light* a = run(list);
            Light* b = run(second);
            Light* head = nullptr;
            Light** tail = &head;
            while (a && b) {
                if (sortLight(b, a) < 0) {  // b strictly first: ties keep their order
                    *tail = b;
                    b = b->next;
                } else {
                    *tail = a;
                    a = a->next;
                }
                tail = &(*tail)->next;
            }
            *tail = a ? a : b;
            return head;
        }
    };
    ctx->lights = Sort::run(ctx->lights);
}

gsl::ShaderList* LightSystem::computeLight(scene::Object* obj, gsl::ShaderList* shaders) {
    if (lightCount > maxLightsPerObject) {
        Matrix* m = obj->getAbsPos();
        rt::Float ox = m->_41, oy = m->_42, oz = m->_43;
        if (obj->hasFlag(scene::Object::lightCameraCenter)) {
            ox = ctx->camera->target->x;
            oy = ctx->camera->target->y;
            oz = ctx->camera->target->z;
        }
        for (Light* l = ctx->lights; l; l = l->next) {
            Matrix* lm = l->getAbsPos();
            rt::Float dx = lm->_41 - ox, dy = lm->_42 - oy, dz = lm->_43 - oz;
            l->objectDistance = dx * dx + dy * dy + dz * dz;
        }
        sortLights();
    }
    shaders = ctx->allocShaderList(ambientShader, shaders);
    rt::Int n = 0;
    for (Light* l = ctx->lights; l && n < maxLightsPerObject; l = l->next, n++)
        shaders = ctx->allocShaderList(l->shader, shaders);
    return shaders;
}

void LightSystem::initGlobals(gsl::Globals* globals) {
    globals->set(u"global.ambientLight", rt::Dyn(static_cast<rt::Object*>(ambientLight)));
    globals->set(u"global.perPixelLighting", rt::Dyn(perPixelLighting));
}

}  // namespace g3d::scene
