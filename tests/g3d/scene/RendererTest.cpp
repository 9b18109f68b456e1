#include "g3d/scene/Renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "g3d/Camera.h"
#include "g3d/Vector.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/Object.h"
#include "g3d/scene/DefaultRenderer.h"
#include "g3d/scene/Object.h"
#include "g3d/scene/PassObjects.h"
#include "g3d/scene/RenderContext.h"
#include "rt/Error.h"

namespace {

using g3d::scene::PassObjects;

std::string str(const rt::String& s) { return s.toStdString(); }

// A renderer that records the groups its render step finds.
class Probe : public g3d::scene::Renderer {
public:
    void render() override {
        for (const char16_t* n : {u"default", u"alpha", u"odd"})
            if (has(rt::String::fromUnits(n))) seen += (seen.empty() ? "" : " ") + str(rt::String::fromUnits(n));
        if (has(u"alpha")) alpha = getSort(u"alpha");
        if (has(u"default")) opaque = getSort(u"default", true);
    }
    std::string seen;
    g3d::pass::Object* alpha = nullptr;
    g3d::pass::Object* opaque = nullptr;
};

// Pass objects of one pass for objects at the given distances from a camera at z = 10
// looking down, in that order.
PassObjects* group(const char16_t* name, std::initializer_list<rt::Float> zs) {
    auto* g = new PassObjects();
    g->name = rt::String::fromUnits(name);
    auto* pass = new g3d::mat::Pass(g->name);
    g3d::pass::Object** tail = &g->passes;
    rt::Int i = 0;
    for (rt::Float z : zs) {
        auto* o = new g3d::pass::Object();
        o->pass = pass;
        o->obj = new g3d::scene::Object();
        o->obj->setPosition(0, 0, z);
        o->obj->name = rt::String::ofInt(i++);
        o->obj->getAbsPos();
        *tail = o;
        tail = &o->next;
    }
    return g;
}

std::string order(g3d::pass::Object* l) {
    std::string out;
    for (; l; l = l->next) out += str(l->obj->name);
    return out;
}

g3d::scene::RenderContext* context() {
    auto* ctx = new g3d::scene::RenderContext();
    ctx->camera = new g3d::Camera();
    ctx->camera->pos->set(0, 0, 10);
    ctx->camera->up->set(0, 1, 0);
    ctx->camera->update();
    return ctx;
}

TEST(g3d_scene_Renderer, GroupsAreHeldDuringTheFrameAndSortedByDepth) {
    auto* r = new Probe();
    r->ctx = context();
    // z = 2 is nearest to the camera, z = -3 farthest.
    PassObjects* alpha = group(u"alpha", {0, 2, -3, 2});
    PassObjects* opaque = group(u"default", {0, 2, -3});
    r->process(new rt::Array<PassObjects*>({alpha, opaque}));
    EXPECT_EQ(r->seen, "default alpha");
    EXPECT_EQ(order(r->alpha), "2013") << "farthest first, equal depths kept in order";
    EXPECT_EQ(order(r->opaque), "102") << "nearest first";
    EXPECT_TRUE(alpha->rendered);
    EXPECT_TRUE(opaque->rendered);
    // Once processed, the groups are gone.
    EXPECT_FALSE(r->has(u"alpha"));
    EXPECT_EQ(r->get(u"alpha"), nullptr);
}

TEST(g3d_scene_Renderer, StaticComputationIsNotAvailable) {
    auto* r = new g3d::scene::DefaultRenderer();
    r->ctx = context();
    r->ctx->computingStatic = true;
    for (int which = 0; which < 2; which++) {
        try {
            if (which == 0)
                r->process(new rt::Array<PassObjects*>());
            else
                r->computeStatic();
            ADD_FAILURE() << "no error " << which;
        } catch (const rt::Error& e) {
            EXPECT_EQ(str(e.message()), "Not implemented");
        }
    }
}

}  // namespace
