#pragma once
// Helpers of the 3D scene's tests: flat square meshes with position, normal and uv, materials
// of one colour, a light shader of the tests' own (the engine ships none), and a scene over the
// GL ES test engine rendered into a 64 x 64 target with a depth buffer.
#include <gtest/gtest.h>

#include "g3d/Camera.h"
#include "g3d/Vector.h"
#include "g3d/col/Bounds.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Material.h"
#include "g3d/mat/Texture.h"
#include "g3d/prim/RawPrimitive.h"
#include "g3d/scene/Mesh.h"
#include "g3d/scene/Scene.h"
#include "g3d/shader/BaseMesh.h"
#include "gsl/Cache.h"
#include "gsl/Globals.h"
#include "gsl/Shader.h"
#include "gsl/ShaderClass.h"

namespace scenetest {

// A square of side 2 x half in the plane z = z, facing +z, uv 0..1 across it.
inline g3d::prim::RawPrimitive* square(rt::Float half, rt::Float z = 0, rt::Float cx = 0, rt::Float cy = 0) {
    auto* v = new rt::Array<float>();
    auto corner = [&](rt::Float dx, rt::Float dy, rt::Float u, rt::Float w) {
        for (rt::Float f : {cx + dx, cy + dy, z, 0.0, 0.0, 1.0, u, w}) v->push(static_cast<float>(f));
    };
    corner(-half, -half, 0, 0);
    corner(half, -half, 1, 0);
    corner(-half, half, 0, 1);
    corner(half, half, 1, 1);
    auto* src = new g3d::prim::RawPrimitive::Source();
    src->vbuf = v;
    src->stride = 8;
    src->quads = true;
    auto* b = new g3d::col::Bounds();
    b->xMin = cx - half;
    b->xMax = cx + half;
    b->yMin = cy - half;
    b->yMax = cy + half;
    b->zMin = b->zMax = z;
    src->bounds = b;
    return new g3d::prim::RawPrimitive(src);
}

// A material of colour r, g, b (0..1) with the given properties.
inline g3d::mat::Material* material(rt::Float r, rt::Float g, rt::Float b, bool shadows = false, bool light = false,
                                    const char16_t* kind = u"Opaque", g3d::mat::Texture* texture = nullptr) {
    auto* m = new g3d::mat::Material(texture);
    rt::Dyn props = m->getDefaultProps();
    props.setField(u"kind", rt::Dyn(rt::String::fromUnits(kind)));
    props.setField(u"shadows", rt::Dyn(shadows));
    props.setField(u"culling", rt::Dyn(false));
    props.setField(u"light", rt::Dyn(light));
    m->set_props(props);
    m->mshader->color__->set(r, g, b, 1);
    return m;
}

// A directional light of the tests: adds colour x max(n . -direction, 0) to the light of the
// pixel, which the ambient shader then applies.
class DirLight : public gsl::Shader {
public:
    DirLight() {
        priority = 0;
        initialize();
    }
    static gsl::ShaderClass* CLASS() {
        static gsl::ShaderClass* c = new gsl::ShaderClass(u"scenetest.DirLight", gsl::Shader::CLASS(),
                                                          rt::String(u"@param var color : Vec3;\n"
                                                                     u"@param var direction : Vec3;\n"
                                                                     u"@local var transformedNormal : Vec3;\n"
                                                                     u"@local var lightPixelColor : Vec3;\n"
                                                                     u"function fragment() : Void {\n"
                                                                     u"\tlightPixelColor += color * max(dot(transformedNormal, -direction), 0.0);\n"
                                                                     u"}\n"));
        return c;
    }
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    rt::Dyn getParamValue(rt::Int index) override {
        if (index == 0) return rt::Dyn(static_cast<rt::Object*>(color__));
        if (index == 1) return rt::Dyn(static_cast<rt::Object*>(direction__));
        return rt::Dyn();
    }
    rt::Float getParamFloatValue(rt::Int) override { return 0; }
    void updateConstants(gsl::Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }

    g3d::Vector* color__ = new g3d::Vector(1, 1, 1);
    g3d::Vector* direction__ = new g3d::Vector(0, 0, -1);
};

// A GL ES engine, a fresh shader cache and a scene whose camera looks down the z axis at the
// origin from z = 10, y up.
class SceneGpuTest : public gltest::GpuTest {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
        GpuTest::SetUp();
        scene = new g3d::scene::Scene();
        scene->camera->pos->set(0, 0, 10);
        scene->camera->target->set(0, 0, 0);
        scene->camera->up->set(0, 1, 0);
        tex = target();
        tex->depthBuffer = new g3d::mat::DepthBuffer(64, 64);
    }
    void TearDown() override {
        GpuTest::TearDown();
        gsl::Cache::set(saved);
    }

    // The scene rendered into tex over opaque black; its pixels.
    gcore::Pixels* render() {
        engine->pushTarget(tex);
        engine->clear(static_cast<rt::Int>(0xFF000000), 1.0);
        scene->render(engine);
        engine->popTarget();
        return tex->capturePixels();
    }
    // The pixel of tex under a world point, as the camera of the last render projects it
    // (either row order: the scene may draw a texture target upside down).
    static void pixelOf(g3d::Camera* c, rt::Float x, rt::Float y, rt::Float z, rt::Int& px, rt::Int& py) {
        const g3d::Matrix* m = c->m;
        rt::Float cx = x * m->_11 + y * m->_21 + z * m->_31 + m->_41;
        rt::Float cy = x * m->_12 + y * m->_22 + z * m->_32 + m->_42;
        rt::Float cw = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
        px = static_cast<rt::Int>((cx / cw * 0.5 + 0.5) * 64);
        py = static_cast<rt::Int>((cy / cw * 0.5 + 0.5) * 64);
    }

    gsl::Cache* saved = nullptr;
    g3d::scene::Scene* scene = nullptr;
    g3d::mat::Texture* tex = nullptr;
};

}  // namespace scenetest
