#include "libs/gfx/StaticGeometryGroup.h"

#include <gtest/gtest.h>

#include "g2d/BatchElement.h"
#include "g2d/Scene.h"
#include "g2d/RenderContext.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "gcore/Pixels.h"
#include "libs/gfx/LogCapture.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/slib/SlibFixture.h"

using gltest::at;
using gltest::expectNear;
using libs::gfx::SpriteBatchGroup;
using libs::gfx::StaticGeometryGroup;
using libs::gfx::slib::SpriteLib;

namespace {

// A library of one page per colour (8 x 8 each, named) with the given one-frame groups on page 0.
SpriteLib* lib(std::initializer_list<rt::Int> colours, std::initializer_list<const char16_t*> groups) {
    auto* pages = new rt::Array<g2d::Tile*>();
    for (rt::Int c : colours) {
        auto* p = gcore::Pixels::alloc(8, 8, gcore::PixelFormat::RGBA);
        for (rt::Int y = 0; y < 8; y++)
            for (rt::Int x = 0; x < 8; x++) p->setPixel(x, y, c);
        auto* tex = g3d::mat::Texture::fromPixels(p);
        tex->setName(u"page" + rt::String::ofInt(tex->id));
        pages->push(g2d::Tile::fromTexture(tex));
    }
    auto* l = new SpriteLib(pages);
    for (auto* g : groups) l->sliceCustom(rt::String::fromUnits(g), 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    return l;
}

class libs_gfx_StaticGeometryGroup : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        first = lib({static_cast<rt::Int>(0xFFFF0000u)}, {u"rock", u"wall"});
        second = lib({static_cast<rt::Int>(0xFF00FF00u), static_cast<rt::Int>(0xFF0000FFu)},
                     {u"rock_noblood", u"rock", u"moss_noblood"});
    }
    SpriteLib* first = nullptr;
    SpriteLib* second = nullptr;
    gfxtest::LogCapture log;
};

}  // namespace

TEST_F(libs_gfx_StaticGeometryGroup, OneGroupPerPageOfEveryLibrary) {
    auto* empty = new SpriteLib(new rt::Array<g2d::Tile*>());
    auto* g = new StaticGeometryGroup(rt::Array<SpriteLib*>::of({first, empty, second}), scene);
    EXPECT_NE(log.take().find("Try to create multi tile objects from empty tile collection."), std::string::npos);
    EXPECT_EQ(g->objectsByTextureId->size(), 3) << "the libraries after the empty one still get theirs";
    EXPECT_EQ(scene->numChildren(), 3);
    for (g2d::QuadTileGroup* q : *g->getTileGroups()) EXPECT_EQ(q->blendMode, g2d::BlendMode::None);
    g->setBlendMode(g2d::BlendMode::Add);
    EXPECT_EQ(g->getTileGroups()->get(2)->blendMode, g2d::BlendMode::Add);
    g2d::Tile* page = second->pages->get(1);
    EXPECT_EQ(g->getObjectFromTile(page)->tile, page);
}

TEST_F(libs_gfx_StaticGeometryGroup, PicturesComeFromTheFirstLibraryThatHasThem) {
    auto* g = new StaticGeometryGroup(rt::Array<SpriteLib*>::of({first, second}), scene);
    rt::Int pageOfFirst = first->pages->get(0)->innerTex->id;
    rt::Int pageOfSecond = second->pages->get(0)->innerTex->id;
    EXPECT_EQ(g->getTile(u"rock", 0)->innerTex->id, pageOfFirst);
    EXPECT_EQ(g->getTile(u"rock", 0, 0, 0, libs::gfx::slib::TileFlipMode::None, true)->innerTex->id, pageOfFirst)
        << "each library is tried with the suffix, then the plain name, before the next one";
    EXPECT_EQ(g->getTileRandom(u"moss", 0, 0, nullptr, libs::gfx::slib::TileFlipMode::None, true)->innerTex->id,
              pageOfSecond);
    EXPECT_TRUE(g->exists(u"wall", 0));
    EXPECT_FALSE(g->exists(u"wall", 1));
    EXPECT_FALSE(g->exists(u"wall", -1));
    EXPECT_FALSE(g->exists(u"moss", 0));
    EXPECT_TRUE(g->exists(u"moss", 0, true));
    log.take();
    EXPECT_EQ(g->getTile(u"moss", 2), nullptr);
    EXPECT_NE(log.take().find("Could not find sprite moss at frame 2 in sprite libs registered in static geometry group."),
              std::string::npos);
    EXPECT_EQ(g->getTileRandom(u"sand"), nullptr);
    EXPECT_NE(log.take().find("Could not find sprite sand in sprite libs registered in static geometry group."),
              std::string::npos);
}

TEST_F(libs_gfx_StaticGeometryGroup, QuadsGoToTheGroupOfTheirTexture) {
    auto* g = new StaticGeometryGroup(rt::Array<SpriteLib*>::of({first, second}), scene);
    g->add(2, 2, g->getTile(u"rock", 0));
    g->add(20, 2, second->getTile(u"rock", 0));
    g->add(40, 2, second->pages->get(1));
    g->getTileGroups()->get(0)->curColor->set(0.5, 0.5, 0.5, 1);
    g->add(2, 20, first->getTile(u"wall", 0));
    gcore::Pixels* p = shot();
    expectNear(at(p, 5, 5), {255, 0, 0, 255}, "rock of the first library");
    expectNear(at(p, 23, 5), {0, 255, 0, 255}, "rock of the second");
    expectNear(at(p, 43, 5), {0, 0, 255, 255}, "the second library's other page");
    expectNear(at(p, 5, 23), {128, 0, 0, 255}, "in the group's colour at the time");
    EXPECT_EQ(engine->drawCalls, 3);

    log.take();
    auto* foreign = g2d::Tile::fromColor(0xFFFFFF, 8, 8);
    foreign->innerTex->setName(u"stray");
    g->add(2, 40, foreign);
    EXPECT_NE(log.take().find("No object found with texture name stray"), std::string::npos);
    g->add(2, 40, nullptr);
    EXPECT_NE(log.take().find("Try to add empty tile on tile group."), std::string::npos);
    p = shot();
    expectNear(at(p, 5, 43), {0, 0, 0, 0}, "neither was added");

    g->setVisibility(false);
    p = shot();
    expectNear(at(p, 5, 5), {0, 0, 0, 0}, "hidden");
    g->setVisibility(true);
    g->setAlpha(0.5);
    g->invalidate();
    p = shot();
    // Groups draw without blending: the alpha is written as it is, over nothing.
    expectNear(at(p, 23, 5), {0, 255, 0, 128}, "half transparent, rebuilt after invalidate");
    g->clear();
    p = shot();
    expectNear(at(p, 23, 5), {0, 0, 0, 0}, "cleared");
    g->dispose();
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(libs_gfx_StaticGeometryGroup, SpriteBatchGroupsKeepABatchPerPage) {
    auto* g = new SpriteBatchGroup(rt::Array<SpriteLib*>::of({first, second}), scene);
    auto* batches = g->getObjects();
    ASSERT_EQ(batches->length(), 3);
    EXPECT_TRUE(batches->get(0)->syncOnlyIfVisible);
    g->setHasRotationScale(true);
    EXPECT_TRUE(batches->get(2)->hasRotationScale);
    EXPECT_EQ(g->getObjectFromTile(second->getTile(u"rock")), batches->get(1));
    first->be_get(g->getObjectFromTile(first->getTile(u"wall")), u"wall")->x = 4;
    gcore::Pixels* p = shot();
    expectNear(at(p, 5, 5), {255, 0, 0, 255}, "an element of the first batch");
    g->remove();
    EXPECT_EQ(scene->numChildren(), 0);
}
