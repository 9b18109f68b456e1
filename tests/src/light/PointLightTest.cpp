#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "light/DarknessRemover.h"
#include "light/DeferredSprite.h"
#include "light/PointLight.h"
#include "light/Scatterer.h"
#include "light/SplatterCont.h"
#include "light/TopFx.h"
#include "light/Visibility.h"
#include "light/Wall.h"
#include "light/Water.h"
#include "light/_LightGraphics/LightGraphicsContent.h"
#include "light/_LightedLayers/DeferredList.h"
#include "light/LightGraphics.h"
#include "shader/PointLight.h"
#include "shader/SSReflection.h"
#include "src/light/LitFixture.h"

using namespace light::test;
using light::PointLight;

class light_PointLight : public LitScene {
protected:
    PointLight* light(rt::Float x = 20, rt::Float y = 20, g2d::Object* parent = nullptr) {
        auto* l = PointLight::create();
        if (parent)
            parent->addChild(l);
        else
            lit->addChildAt(l, 2);
        l->setPosition(x, y);
        return l;
    }
    void sync() {
        scene->ctx->start();
        scene->sync(scene->ctx);
    }
    // The deferred list of the last sync, as group values.
    rt::Array<rt::Int>* listed() {
        auto* a = new rt::Array<rt::Int>();
        for (light::DeferredSprite* d = lit->deferreds->first; d; d = d->next) a->push(d->groups);
        return a;
    }
};

TEST_F(light_PointLight, DefaultsAndColour) {
    PointLight* l = light();
    EXPECT_EQ(l->groups, 1);
    EXPECT_EQ(l->range, 96);
    EXPECT_EQ(l->maxRange, 96);
    EXPECT_EQ(l->visibilityGroup, -1);
    EXPECT_TRUE(l->needUpdate);
    EXPECT_EQ(l->volume->blendMode, g2d::BlendMode::Add);
    EXPECT_EQ(l->volume->shaders->s, l->shader);
    EXPECT_DOUBLE_EQ(l->color->x, 0.5);
    l->setColor(0xFF8000);
    EXPECT_DOUBLE_EQ(l->color->x, 1);
    EXPECT_NEAR(l->color->y, 0.502, 0.0005);
    EXPECT_DOUBLE_EQ(l->color->z, 0);
    EXPECT_DOUBLE_EQ(l->color->w, 1);
    struct Group {
        light::DeferredSprite* s;
        rt::Int group;
    };
    for (Group g : {Group{light::Scatterer::create(), 2}, Group{light::Water::create(), 8}, Group{light::TopFx::create(), 16},
                    Group{light::SplatterCont::create(), 32}, Group{light::DarknessRemover::create(), 64}})
        EXPECT_EQ(g.s->groups, g.group);
}

TEST_F(light_PointLight, RebuildsOnlyWhenSomethingThatShapesItsRegionChanged) {
    PointLight* l = light();
    sync();
    EXPECT_EQ(PointLight::nvisible, 1);
    EXPECT_EQ(PointLight::nupdated, 1) << "first build";
    EXPECT_GT(l->volume->content->triangleCount(), 0);
    EXPECT_EQ(l->shader->range__, 96);
    sync();
    EXPECT_EQ(PointLight::nupdated, 0) << "nothing changed";

    l->set_range(40);
    sync();
    EXPECT_EQ(PointLight::nupdated, 0) << "a smaller range keeps the region";
    EXPECT_EQ(l->shader->range__, 40) << "the shader's range still limits the light";
    l->set_range(120);
    sync();
    EXPECT_EQ(PointLight::nupdated, 1) << "growth beyond every range so far";
    l->set_range(100);
    sync();
    EXPECT_EQ(PointLight::nupdated, 0);

    l->set_x(20.001);
    sync();
    EXPECT_EQ(PointLight::nupdated, 1) << "any move";
    EXPECT_DOUBLE_EQ(l->lastPos->x, 20.001);
    l->setColor(0x102030);
    sync();
    EXPECT_EQ(PointLight::nupdated, 1) << "a colour change";
    EXPECT_EQ(l->volume->col, l->color);
}

TEST_F(light_PointLight, ADynamicWallRebuildsOnlyLightsOfItsMaskInRange) {
    PointLight* near = light(20, 20);
    PointLight* other = light(40, 20);
    other->visibilityGroup = 2;
    near->set_range(30);
    other->set_range(30);
    light::Wall* w = lit->lightVisibility->createDynamicWall(1);
    sync();
    sync();
    ASSERT_EQ(PointLight::nupdated, 0);

    // Within both ranges, but only the first light's mask shares a bit with the wall's.
    w->setValues(30, 0, 30, 40);
    sync();
    EXPECT_EQ(PointLight::nupdated, 1);
    sync();
    EXPECT_EQ(PointLight::nupdated, 0) << "the change is seen for one frame";
    // Out of the first light's range (nearest point 60 away) and out of the other's mask.
    w->setValues(80, 0, 80, 40);
    sync();
    EXPECT_EQ(PointLight::nupdated, 0);
}

TEST_F(light_PointLight, HiddenOrOffScreenLightsDoNoWork) {
    auto* holder = g2d::Object::create();
    lit->addChildAt(holder, 2);
    PointLight* inside = light(20, 20, holder);
    PointLight* away = light(300, 20);
    away->set_range(50);
    auto* loose = light::DarknessRemover::create();  // in no lit layers
    scene->addChild(loose);
    sync();
    EXPECT_EQ(PointLight::nvisible, 1);
    EXPECT_FALSE(inside->culled);
    EXPECT_TRUE(away->culled) << "its range square lies right of the scene";
    EXPECT_TRUE(loose->culled);
    EXPECT_EQ(listed()->length(), 1);

    holder->set_visible(false);
    sync();
    EXPECT_EQ(PointLight::nvisible, 0);
    EXPECT_EQ(PointLight::nupdated, 0);
    EXPECT_EQ(listed()->length(), 0) << "nor drawn";

    away->set_x(60);  // square from 10 to 110: overlaps the scene
    holder->set_visible(true);
    sync();
    EXPECT_EQ(PointLight::nvisible, 2);
}

TEST_F(light_PointLight, TheDeferredListFollowsSyncOrderAndIsRebuiltEachFrame) {
    auto* top = light::TopFx::create();
    auto* splat = light::SplatterCont::create();
    lit->addChildAt(top, 16);
    lit->addChildAt(splat, 3);
    light(20, 20);
    sync();
    rt::Array<rt::Int>* a = listed();
    ASSERT_EQ(a->length(), 3);
    EXPECT_EQ((*a)[0], 1) << "layer 2";
    EXPECT_EQ((*a)[1], 32) << "layer 3";
    EXPECT_EQ((*a)[2], 16);
    EXPECT_EQ(lit->deferreds->last, top);
    top->set_visible(false);
    sync();
    EXPECT_EQ(listed()->length(), 2);
}

TEST_F(light_PointLight, AVolumeUploadsIntoItsBuffersAndRemakesThemWhenLost) {
    PointLight* l = light(20, 20);
    l->set_range(30);
    lit->lightVisibility->addStaticWall(30, 0, 30, 64);
    // The volume syncs before its light builds the region: the upload waits for the draw.
    sync();
    auto* c = l->volume->content;
    EXPECT_EQ(c->buffer, nullptr);
    EXPECT_TRUE(c->flushNeeded);
    shot();
    ASSERT_NE(c->buffer, nullptr);
    g3d::Buffer* buffer = c->buffer;
    g3d::Indexes* indexes = c->indexes;
    EXPECT_FALSE(c->flushNeeded);
    // A rebuild of the same region uploads into the same buffers.
    l->setColor(0x808080);
    shot();
    EXPECT_EQ(PointLight::nupdated, 1);
    EXPECT_EQ(c->buffer, buffer);
    EXPECT_EQ(c->indexes, indexes);
    EXPECT_FLOAT_EQ((*c->tmp)[4], 128 / 255.0f) << "the new colour is in the vertices";
    // Removal frees them; the next draw makes them again.
    l->remove();
    EXPECT_EQ(c->buffer, nullptr);
    EXPECT_TRUE(c->flushNeeded);
    lit->addChildAt(l, 2);
    shot();
    EXPECT_NE(c->buffer, nullptr);
    EXPECT_FALSE(c->buffer->isDisposed());
}

TEST_F(light_PointLight, WaterTakesTheGameTimeAndItsStepAsAShareOfTheTargetHeight) {
    auto* w = light::Water::create();
    lit->addChildAt(w, 16);
    EXPECT_EQ(w->shader->steps__, 8);
    sync();
    EXPECT_DOUBLE_EQ(w->shader->stepSize__, 0.5) << "no target height before the first draw";
    shot();  // the targets are 66 high
    level->time = 2.5;
    sync();
    EXPECT_DOUBLE_EQ(w->shader->time__, 2.5);
    EXPECT_DOUBLE_EQ(w->shader->stepSize__, 24.0 / 66);
}
