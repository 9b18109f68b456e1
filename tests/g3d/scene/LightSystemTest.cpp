#include "g3d/scene/LightSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "g3d/Camera.h"
#include "g3d/Vector.h"
#include "g3d/scene/Light.h"
#include "g3d/scene/Object.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/shader/AmbientLight.h"
#include "gsl/Globals.h"
#include "gsl/Shader.h"
#include "gsl/ShaderList.h"

namespace {

using g3d::scene::Light;
using g3d::scene::LightSystem;

std::string str(const rt::String& s) { return s.toStdString(); }

// A light named after its shader's priority, so that a shader list reads as light names.
Light* light(const char16_t* name, rt::Float x, rt::Float y, rt::Float z, rt::Int priority = 0) {
    auto* s = new gsl::Shader();
    auto* l = new Light(s);
    l->name = rt::String::fromUnits(name);
    l->setPosition(x, y, z);
    l->priority = priority;
    return l;
}

// The names of the lights whose shaders head the list, then "ambient", e.g. "b a ambient".
std::string chosen(gsl::ShaderList* list, LightSystem* ls, rt::Array<Light*>* lights) {
    std::string out;
    for (gsl::ShaderList* l = list; l; l = l->next) {
        std::string n;
        if (l->s == ls->ambientShader) n = "ambient";
        for (Light* li : *lights)
            if (li->shader == l->s) n = str(li->name);
        if (n.empty()) break;
        out += (out.empty() ? "" : " ") + n;
    }
    return out;
}

struct Frame {
    g3d::scene::RenderContext* ctx = new g3d::scene::RenderContext();
    LightSystem* ls = new LightSystem();
    rt::Array<Light*>* lights = new rt::Array<Light*>();

    Frame() {
        ctx->camera = new g3d::Camera();
        ctx->camera->pos->set(0, 0, 50);
        ctx->camera->up->set(0, 1, 0);
        ctx->camera->update();
        ctx->start();
    }
    void add(Light* l) {
        lights->push(l);
        l->emit(ctx);
    }
    std::string forObjectAt(rt::Float x, rt::Float y, rt::Float z) {
        auto* o = new g3d::scene::Object();
        o->setPosition(x, y, z);
        return chosen(ls->computeLight(o, nullptr), ls, lights);
    }
};

TEST(g3d_scene_LightSystem, WithFewLightsEveryObjectGetsThemAllByPriority) {
    Frame f;
    f.add(light(u"low", 0, 0, 0, 0));
    f.add(light(u"high", 9, 0, 0, 5));
    f.add(light(u"mid", -9, 0, 0, 2));
    f.ls->initLights(f.ctx);
    EXPECT_EQ(f.ls->lightCount, 3);
    // Each light is put in front in turn, so the list reads lowest first, ambient last.
    EXPECT_EQ(f.forObjectAt(9, 0, 0), "low mid high ambient");
    EXPECT_EQ(f.forObjectAt(-9, 0, 0), "low mid high ambient");
}

TEST(g3d_scene_LightSystem, WithManyLightsEachObjectGetsTheNearestAfterPriority) {
    Frame f;
    f.ls->maxLightsPerObject = 2;
    f.add(light(u"left", -5, 0, 0));
    f.add(light(u"centre", 0, 0, 0));
    f.add(light(u"right", 5, 0, 0));
    f.add(light(u"farRight", 9, 0, 0));
    f.ls->initLights(f.ctx);
    EXPECT_EQ(f.forObjectAt(6, 0, 0), "farRight right ambient");
    EXPECT_EQ(f.forObjectAt(-4, 0, 0), "centre left ambient");
    // Priority before distance.
    f.lights->get(3)->priority = 1;
    EXPECT_EQ(f.forObjectAt(-4, 0, 0), "left farRight ambient");
}

TEST(g3d_scene_LightSystem, LightsOutsideTheViewAreDroppedForTheFrame) {
    Frame f;
    Light* seen = light(u"seen", 0, 0, 0);
    Light* behind = light(u"behind", 0, 0, 100);
    behind->cullingDistance = 1;
    f.add(seen);
    f.add(behind);
    f.ls->initLights(f.ctx);
    EXPECT_EQ(f.ls->lightCount, 1);
    EXPECT_EQ(f.forObjectAt(0, 0, 0), "seen ambient");
    // A large enough culling distance reaches into the view.
    Frame g;
    behind->cullingDistance = 1e10;
    g.add(behind);
    g.ls->initLights(g.ctx);
    EXPECT_EQ(g.ls->lightCount, 1);
}

TEST(g3d_scene_LightSystem, PublishesTheAmbientColourAndLightingModeAndStartsAdditive) {
    auto* ls = new LightSystem();
    EXPECT_TRUE(ls->get_additiveLighting());
    EXPECT_TRUE(ls->ambientShader->additive__);
    ls->set_additiveLighting(false);
    EXPECT_FALSE(ls->ambientShader->additive__);
    auto* g = new gsl::Globals();
    ls->perPixelLighting = false;
    ls->initGlobals(g);
    EXPECT_EQ(g->map->get(gsl::Globals::allocID(u"global.ambientLight")).asObject(), ls->ambientLight);
    EXPECT_FALSE(g->map->get(gsl::Globals::allocID(u"global.perPixelLighting")).asBool());
    EXPECT_EQ(ls->ambientLight->x, 0.5);
}

TEST(g3d_scene_LightSystem, SortLightPutsHigherPriorityThenNearerFirst) {
    struct Case {
        rt::Int pa, pb;
        rt::Float da, db;
        bool aFirst;
    };
    for (Case c : {Case{1, 0, 9, 1, true}, Case{0, 1, 1, 9, false}, Case{0, 0, 1, 2, true}, Case{0, 0, 2, 1, false}}) {
        Light* a = light(u"a", 0, 0, 0, c.pa);
        Light* b = light(u"b", 0, 0, 0, c.pb);
        a->objectDistance = c.da;
        b->objectDistance = c.db;
        EXPECT_EQ(LightSystem::sortLight(a, b) < 0, c.aFirst) << c.pa << " " << c.pb << " " << c.da << " " << c.db;
    }
}

}  // namespace
