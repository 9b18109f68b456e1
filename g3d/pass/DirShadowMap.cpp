#include "g3d/pass/DirShadowMap.h"

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/col/Bounds.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Material.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/Border.h"
#include "g3d/pass/ScreenFx.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/prim/Primitive.h"
#include "g3d/scene/Mesh.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "g3d/shader/DirShadow.h"
#include "g3d/shader/MinMaxShader.h"
#include "gsl/Globals.h"

namespace g3d::pass {

namespace {

// Extends b by the point p x m.
void addPoint(col::Bounds* b, const Matrix* m, rt::Float x, rt::Float y, rt::Float z) {
    rt::Float px = x * m->_11 + y * m->_21 + z * m->_31 + m->_41;
    rt::Float py = x * m->_12 + y * m->_22 + z * m->_32 + m->_42;
    rt::Float pz = x * m->_13 + y * m->_23 + z * m->_33 + m->_43;
    if (px < b->xMin) b->xMin = px;
    if (px > b->xMax) b->xMax = px;
    if (py < b->yMin) b->yMin = py;
    if (py > b->yMax) b->yMax = py;
    if (pz < b->zMin) b->zMin = pz;
    if (pz > b->zMax) b->zMax = pz;
}

bool gpuReady() { return Engine::CURRENT && Engine::CURRENT->mem; }

}  // namespace

DirShadowMap::DirShadowMap(scene::Light* light, std::optional<gcore::PixelFormat> format) : Shadows(light, format) {
    DirShadowMap* self = this;
    calcShadowBounds = [self](Camera* c) { self->calcShadowBoundsDefault(c); };
    mergePass = new ScreenFxOf<shader::MinMaxShader>(new shader::MinMaxShader());
    lightCamera = new Camera();
    lightCamera->orthoBounds = new col::Bounds();
    dshader = new shader::DirShadow();
    dshader->shadowMapChannel = gsl::Channel::Unknown;
    dshader->shadowProj__ = new Matrix();
    shader = dshader;
    // The frame is a primitive: without GPU memory yet it is made on the first draw.
    if (gpuReady()) border = new Border(size, size);
    Engine* e = Engine::CURRENT;
    customDepth = e && e->driver->hasFeature(impl::Feature::AllocDepthBuffer);
    if (!customDepth) depth = mat::DepthBuffer::getDefault();
}

void DirShadowMap::set_mode(RenderMode m) {
    dshader->enable__ = m != RenderMode::None;
    mode = m;
}

void DirShadowMap::set_size(rt::Int s) {
    if (s != size && border) {
        border->dispose();
        border = gpuReady() ? new Border(s, s) : nullptr;
    }
    Shadows::set_size(s);
}

void DirShadowMap::calcShadowBoundsDefault(Camera* camera) {
    col::Bounds* b = camera->orthoBounds;
    Camera* lc = lightCamera;
    if (ctx && ctx->scene) {
        auto* m = new Matrix();
        ctx->scene->iterVisibleMeshes([b, lc, m](scene::Mesh* mesh) {
            if (!mesh->primitive || !mesh->material || !mesh->material->castShadows) return;
            col::Bounds* pb = mesh->primitive->getBounds();
            if (!pb || pb->isEmpty()) return;
            m->multiply(mesh->absPos, lc->mcam);
            for (rt::Float x : {pb->xMin, pb->xMax})
                for (rt::Float y : {pb->yMin, pb->yMax})
                    for (rt::Float z : {pb->zMin, pb->zMax}) addPoint(b, m, x, y, z);
        });
    }
    if (mode == RenderMode::Dynamic && ctx && ctx->camera) {
        auto* view = new col::Bounds();
        for (Vector* c : *ctx->camera->getFrustumCorners()) addPoint(view, lc->mcam, c->x, c->y, c->z);
        view->zMin = b->zMin;
        b->intersection(b, view);
    }
    b->scaleCenter(1.01);
}

void DirShadowMap::setGlobals() {
    Default::setGlobals();
    if (!(mode == RenderMode::Mixed && !ctx->computingStatic)) {
        col::Bounds* b = lightCamera->orthoBounds;
        b->xMin = b->yMin = b->zMin = 1e20;
        b->xMax = b->yMax = b->zMax = -1e20;
        calcShadowBounds(lightCamera);
        lightCamera->update();
    }
    manager->globals->map->set(cameraViewProj_id, rt::Dyn(static_cast<rt::Object*>(lightCamera->m)));
}

void DirShadowMap::syncShader(mat::Texture* texture) {
    dshader->shadowMap__ = texture;
    dshader->shadowMapChannel = format == mat::Texture::nativeFormat ? gsl::Channel::PackedFloat : gsl::Channel::R;
    dshader->shadowPower__ = power;
    dshader->shadowBias__ = bias;
    dshader->shadowProj__ = lightCamera->m;
}

pass::Object* DirShadowMap::draw(pass::Object* passes) {
    bool computing = ctx->computingStatic;
    if (!computing) {
        if (mode == RenderMode::None) return passes;
        if (mode == RenderMode::Static || mode == RenderMode::Mixed) {
            if (!staticTexture || staticTexture->isDisposed()) staticTexture = mat::Texture::fromColor(0xFFFFFF);
            if (mode == RenderMode::Static) {
                syncShader(staticTexture);
                return passes;
            }
        }
    }
    passes = filterPasses(passes);
    Engine* engine = ctx->engine;
    mat::Texture* tex = ctx->textures->allocTarget(u"shadowMap", size, size, false, format);
    if (customDepth) {
        if (!depth || depth->width != size || depth->isDisposed()) {
            if (depth) depth->dispose();
            depth = new mat::DepthBuffer(size, size);
        }
    }
    tex->depthBuffer = depth;
    bool mixedLive = mode == RenderMode::Mixed && !computing;
    if (!mixedLive) {
        Camera* main = ctx->camera;
        lightCamera->pos->set(main->target->x, main->target->y, main->target->z);
        lightCamera->target->set(main->target->x, main->target->y, main->target->z - 1);
        lightCamera->update();
    }
    if (!border) border = new Border(size, size);
    engine->pushTarget(tex);
    engine->clear(0xFFFFFF, 1.0);
    passes = Default::draw(passes);
    border->render();
    engine->popTarget();
    if (mixedLive) {
        mat::Texture* merged = ctx->textures->allocTarget(u"shadowMap", size, size, false, format);
        mergePass->get_shader()->texA__ = tex;
        mergePass->get_shader()->texB__ = staticTexture;
        engine->pushTarget(merged);
        mergePass->render();
        engine->popTarget();
        tex = merged;
    }
    if (blur->radius > 0 && !(mode == RenderMode::Mixed && computing)) blur->apply(ctx, tex);
    syncShader(tex);
    return passes;
}

}  // namespace g3d::pass
