#include "g3d/pass/Shadows.h"

#include <gtest/gtest.h>

#include <string>

#include "g3d/Camera.h"
#include "g3d/col/Bounds.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/DefaultShadowMap.h"
#include "g3d/pass/Object.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/shader/DirShadow.h"

namespace {

using g3d::pass::RenderMode;

std::string str(const rt::String& s) { return s.toStdString(); }

TEST(g3d_pass_Shadows, TheModeChoosesWhichCastersAreDrawn) {
    struct Case {
        RenderMode mode;
        bool computingStatic;
        const char* kept;
    };
    for (Case c : {Case{RenderMode::None, false, ""}, Case{RenderMode::None, true, ""},
                   Case{RenderMode::Static, false, ""}, Case{RenderMode::Static, true, "s1 s2"},
                   Case{RenderMode::Dynamic, false, "d1 s1 d2 s2"}, Case{RenderMode::Dynamic, true, ""},
                   Case{RenderMode::Mixed, false, "d1 d2"}, Case{RenderMode::Mixed, true, "s1 s2"}}) {
        auto* map = new g3d::pass::DefaultShadowMap(64);
        map->setContext(new g3d::scene::RenderContext());
        map->ctx->computingStatic = c.computingStatic;
        map->set_mode(c.mode);
        g3d::pass::Object* list = nullptr;
        g3d::pass::Object** tail = &list;
        for (const char16_t* n : {u"d1", u"s1", u"d2", u"s2"}) {
            auto* o = new g3d::pass::Object();
            o->pass = new g3d::mat::Pass(rt::String::fromUnits(n));
            o->pass->isStatic = n[0] == u's';
            *tail = o;
            tail = &o->next;
        }
        std::string got;
        for (g3d::pass::Object* p = map->filterPasses(list); p; p = p->next) got += (got.empty() ? "" : " ") + str(p->pass->name);
        EXPECT_EQ(got, c.kept) << static_cast<int>(c.mode) << " static " << c.computingStatic;
        EXPECT_EQ(map->dshader->enable__, c.mode != RenderMode::None);
    }
}

TEST(g3d_pass_Shadows, TheDefaultMapStartsDynamicWithItsLightCameraAndBlur) {
    auto* map = new g3d::pass::DefaultShadowMap(512);
    EXPECT_EQ(map->mode, RenderMode::Dynamic);
    EXPECT_TRUE(map->dshader->enable__);
    EXPECT_EQ(map->size, 512);
    EXPECT_EQ(map->power, 30);
    EXPECT_EQ(map->bias, 0.01);
    EXPECT_NE(map->lightCamera->orthoBounds, nullptr);
    EXPECT_TRUE(map->lightCamera->orthoBounds->isEmpty());
    EXPECT_EQ(map->shader, map->dshader);
    EXPECT_EQ(map->blur->radius, 5);
    EXPECT_EQ(map->blur->quality, 0.5);
    EXPECT_EQ(map->getShadowProj(), map->lightCamera->m);
    EXPECT_EQ(str(map->name), "shadows");
}

}  // namespace
