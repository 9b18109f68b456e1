// Lights that accompany an entity: how the entity makes and drops them, how they trail it, keep
// out of walls and fade out once it is gone.
#include "tool/EntityLight.h"

#include "binser/Vector.h"
#include "en/Hero.h"
#include "g2d/Graphics.h"
#include "level/LevelMap.h"
#include "light/PointLight.h"
#include "shader/PointLight.h"
#include "src/EntityFixture.h"
#include "tool/FPoint.h"

namespace {

class tool_EntityLight : public entitytest::EntityOnLevel {
protected:
    // A 10 x 10 map, open but for the given wall cells.
    void mapWithWalls(std::initializer_list<std::pair<int, int>> walls) {
        auto* m = new level::LevelMap();
        m->wid = 10;
        m->hei = 10;
        m->collisions = new binser::Vector<rt::Int>(100);
        for (auto [cx, cy] : walls) (*m->collisions)[cx + cy * 10] = 1;
        level->map = m;
    }
    // The entity's centre: its foot point raised by half its height, in pixels.
    double centreX() { return (e->cx + e->xr) * 24; }
    double centreY() { return (e->cy + e->yr) * 24 - e->hei / 2; }
};

TEST_F(tool_EntityLight, EntityLightHasItsRangeIntensityAndDecay) {
    tool::EntityLight* l = e->createLight(0xFFAA00);
    EXPECT_EQ(l->l->range, 120);
    EXPECT_EQ(l->intensity, 1);
    EXPECT_EQ(l->l->shader->intensity__, 1);
    EXPECT_EQ(l->l->shader->decayStart__, 0.6);
    EXPECT_EQ(l->l->parent, level->scroller);
    EXPECT_EQ(level->entityLights->get(0), l);
    EXPECT_EQ(e->cachedLights->get(0), l);
    EXPECT_EQ(l->l->get_x(), centreX());
    EXPECT_EQ(l->l->get_y(), centreY());

    tool::EntityLight* big = e->createLight(0xFFFFFF, 2, 10);
    EXPECT_EQ(big->l->maxRange, 240);
    EXPECT_EQ(big->l->range, 240);
    EXPECT_EQ(big->l->shader->intensity__, 2);
    EXPECT_FALSE(l->l->ignoredByHero);
    en::Hero* hero = en::Hero::create(level, 2, 2);
    hero->init();
    EXPECT_TRUE(hero->createLight(0xFFFFFF)->l->ignoredByHero);  // the hero's own light
}

TEST_F(tool_EntityLight, FarTargetIsReachedAtOnceAndAnOvershootLandsOnIt) {
    tool::EntityLight* l = e->createLight(0xFFFFFF);
    e->cx += 5;  // 120 pixels away
    l->update(1);
    EXPECT_EQ(l->l->get_x(), centreX());
    // Ordinary trailing: 0.4 of the way (standing still).
    e->xr += 0.5;  // 12 pixels
    l->update(1);
    EXPECT_DOUBLE_EQ(l->l->get_x(), centreX() - 12 * 0.6);
    // Falling (k 0.8) with tmod 3: 2.4 times the distance would pass the target.
    e->dy = 0.5;
    e->xr += 1;
    l->update(3);
    EXPECT_EQ(l->l->get_x(), centreX());
    EXPECT_EQ(l->l->get_y(), centreY());
}

TEST_F(tool_EntityLight, LightPushedIntoAWallKeepsTheFreeAxis) {
    // Entity at cell (5, 5); the wall is the cell to its right, one row up.
    mapWithWalls({{6, 4}});
    tool::EntityLight* l = e->createLight(0xFFFFFF);
    l->update(1);
    double stableX = l->lastStable->x;
    // The target moves up and right into the wall cell: y is free at the old column, x goes back.
    e->xr = 0.9;
    e->yr = 0.1;
    e->cx = 6;
    l->update(2);  // 0.8 of the way: (158.9, 114.7), inside the wall cell
    EXPECT_EQ(l->l->get_x(), stableX);
    EXPECT_LT(l->l->get_y(), 5 * 24);  // y kept moving
}

TEST_F(tool_EntityLight, LightOfADestroyedEntityFadesThenLeaves) {
    tool::EntityLight* l = e->createLight(0xFFFFFF);
    e->destroyed = true;
    for (int i = 0; i < 98; i++) l->update(1);
    EXPECT_EQ(level->entityLights->length(), 1);
    EXPECT_LT(l->l->shader->intensity__, 0.06);
    l->update(1);
    EXPECT_EQ(level->entityLights->length(), 0);
    EXPECT_EQ(e->cachedLights->length(), 0);
    EXPECT_EQ(l->l, nullptr);
}

TEST_F(tool_EntityLight, RemovingAllLightsDisposesOrLetsThemFade) {
    tool::EntityLight* a = e->createLight(0xFF0000);
    e->createLight(0x00FF00);
    e->removeAllLights(false);
    EXPECT_EQ(e->cachedLights, nullptr);
    EXPECT_TRUE(a->killed);
    EXPECT_EQ(level->entityLights->length(), 2);  // still fading in the level
    for (int i = 0; i < 99; i++)
        for (rt::Int k = level->entityLights->length() - 1; k >= 0; k--) level->entityLights->get(k)->update(1);
    EXPECT_EQ(level->entityLights->length(), 0);

    tool::EntityLight* b = e->createLight(0xFF0000);
    e->createLight(0x00FF00);
    e->removeAllLights(true);
    EXPECT_EQ(e->cachedLights, nullptr);
    EXPECT_EQ(level->entityLights->length(), 0);
    EXPECT_EQ(b->l, nullptr);
    e->removeAllLights(true);  // nothing left: nothing happens
    e->unregisterLight(b);
}

TEST_F(tool_EntityLight, DebugDrawingFollowsTheConsoleFlag) {
    tool::EntityLight* l = e->createLight(0xFFFFFF);
    setConsoleFlag(tool::EntityLight::DEBUG_LIGHTS_FLAGS);
    l->update(1);
    ASSERT_NE(l->debug, nullptr);
    EXPECT_EQ(l->debug->parent, level->scroller);
    EXPECT_EQ(l->debug->get_x(), l->l->get_x());
    ui::Console::ME->clearFlag(tool::EntityLight::DEBUG_LIGHTS_FLAGS);
    g2d::Graphics* d = l->debug;
    l->update(1);
    EXPECT_EQ(l->debug, nullptr);
    EXPECT_EQ(d->parent, nullptr);
}

}  // namespace
