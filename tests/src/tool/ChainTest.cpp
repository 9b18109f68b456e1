#include <gtest/gtest.h>

#include <cmath>

#include "Entity.h"
#include "binser/Vector.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "level/LevelMap.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Level.h"
#include "tool/Chain.h"

namespace {

class tool_Chain : public testing::Test {
protected:
    void SetUp() override {
        auto* pages = new rt::Array<g2d::Tile*>();
        pages->push(new g2d::Tile(new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::NoAlloc}), 0, 0, 64, 64));
        lib = new libs::gfx::slib::SpriteLib(pages);
        lib->sliceCustom(u"link", 0, 0, 0, 0, 12, 6, 0, 0, 12, 6);
        level = pr::Level::create();
        // An open 10 x 10 map whose bottom row is solid.
        level->map = new level::LevelMap();
        level->map->wid = 10;
        level->map->hei = 10;
        level->map->collisions = new binser::Vector<rt::Int>();
        for (rt::Int i = 0; i < 100; i++) level->map->collisions->push(i >= 90 ? 3 : 0);
    }
    tool::Chain* chain(rt::Int count) {
        auto* c = tool::Chain::create(lib, u"link");
        c->init(level, count);
        return c;
    }
    libs::gfx::slib::SpriteLib* lib = nullptr;
    pr::Level* level = nullptr;
};

}  // namespace

TEST_F(tool_Chain, AnUnknownGroupStopsTheSegment) {
    auto* c = tool::Chain::create(lib, u"missing");
    try {
        c->init(level, 1);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"Unknown group missing");
    }
}

TEST_F(tool_Chain, SegmentsAreReusedAcrossShrinkAndGrow) {
    auto* c = chain(10);
    tool::ChainSegment* kept[10];
    for (rt::Int i = 0; i < 10; i++) kept[i] = (*c->chainSegments)[i];
    c->updateNbSegments(6);
    EXPECT_EQ(c->getNbSegments(), 6);
    for (rt::Int i = 0; i < 10; i++) EXPECT_EQ(kept[i]->visible, i < 6) << i;
    c->updateNbSegments(10);
    for (rt::Int i = 0; i < 10; i++) {
        EXPECT_EQ((*c->chainSegments)[i], kept[i]);
        EXPECT_TRUE(kept[i]->visible && kept[i]->sprite->visible) << i;
    }
    c->updateNbSegments(500);
    EXPECT_EQ(c->getNbSegments(), 100);
    c->updateNbSegments(0);
    EXPECT_EQ(c->getNbSegments(), 1);
    c->lastSegmentIndex = 3;
    c->updateNbSegments(500, 1);
    EXPECT_EQ(c->getNbSegments(), 101);
    EXPECT_EQ(c->getSegmentPosX(c->lastSegmentIndex + 1), 0);
}

TEST_F(tool_Chain, TenseWithCloseAnchorsKeepsOneSegment) {
    auto* c = chain(4);
    c->getStartX = [] { return 30.0; };
    c->getEndX = [] { return 35.0; };
    c->updateNbSegments(0);
    c->tense();
    EXPECT_EQ(c->getNbSegments(), 1);
    EXPECT_TRUE((*c->chainSegments)[0]->visible);
}

TEST_F(tool_Chain, SetWidthMultiplies) {
    auto* c = chain(3);
    rt::Float before = (*c->chainSegments)[0]->sprite->scaleY;
    c->setWidth(0.5);
    c->setWidth(0.5);
    EXPECT_DOUBLE_EQ((*c->chainSegments)[0]->sprite->scaleY, before * 0.25);
}

TEST_F(tool_Chain, BothEndsHoldAndTheSagRestsOnTheFloor) {
    auto* c = chain(5);
    c->canCollide = true;
    c->getStartX = [] { return 24.0; };
    c->getStartY = [] { return 200.0; };
    c->getEndX = [] { return 84.0; };
    c->getEndY = [] { return 200.0; };
    c->straighten();
    EXPECT_DOUBLE_EQ((*c->chainSegments)[4]->endX, 84);
    for (rt::Int step = 0; step < 400; step++) c->update();
    auto* first = (*c->chainSegments)[0];
    EXPECT_DOUBLE_EQ(first->attachX, 24);
    EXPECT_DOUBLE_EQ(first->attachY, 200);
    // The tips sag but never below the top of the solid bottom row (pixel 216).
    for (tool::ChainSegment* s : *c->chainSegments) {
        EXPECT_LE(s->endY, 216.0);
        EXPECT_FALSE(std::isnan(s->sprite->x) || std::isnan(s->sprite->rotation));
    }
}

TEST_F(tool_Chain, FollowingItsOwnBaseKeepsTheAngle) {
    auto* c = chain(1);
    auto* s = (*c->chainSegments)[0];
    s->angle = 0.5;
    s->attachX = 40;
    s->attachY = 40;
    s->follow(40, 40);
    EXPECT_DOUBLE_EQ(s->angle, 0.5);
    s->updateEndPosition();
    EXPECT_NEAR(s->endX, 40, 1e-9);
    EXPECT_NEAR(s->endY, 40, 1e-9);
    EXPECT_FALSE(std::isnan(s->attachX));
    // All anchors on one point: nothing turns into NaN.
    c->getStartX = c->getEndX = [] { return 50.0; };
    c->getStartY = c->getEndY = [] { return 50.0; };
    for (rt::Int i = 0; i < 3; i++) c->update();
    EXPECT_FALSE(std::isnan(s->sprite->x) || std::isnan(s->sprite->y) || std::isnan(s->sprite->rotation));
}

TEST_F(tool_Chain, AHangingChainCarriesItsEntity) {
    Entity* hanging = Entity::create(level, 4, 3);
    hanging->xr = 0.5;
    hanging->yr = 1;
    auto* c = tool::Chain::create(lib, u"link");
    c->init(level, 3, hanging);
    c->setMode(tool::ChainMode::ForwardKinematic);
    c->offsetY = 6;
    c->getEndX = c->getStartX = [] { return 100.0; };
    c->getEndY = c->getStartY = [] { return 40.0; };
    for (rt::Int i = 0; i < 300; i++) c->update();
    tool::ChainSegment* first = (*c->chainSegments)[0];
    tool::ChainSegment* last = (*c->chainSegments)[2];
    // Only the end point holds: the last segment's tip stays by it (its base sags a little after
    // following), and the row ends up hanging below it.
    EXPECT_NEAR(last->endX, 100, 1);
    EXPECT_NEAR(last->endY, 40, 1);
    EXPECT_GT(first->attachY, 60);
    // The entity's speeds lead it to the first segment's tip, in cells per step.
    EXPECT_NEAR(hanging->dx, (first->endX - (4 + 0.5) * 24) / 24, 1e-9);
    EXPECT_NEAR(hanging->dy, (first->endY - 6 - (3 + 1) * 24) / 24, 1e-9);
}
