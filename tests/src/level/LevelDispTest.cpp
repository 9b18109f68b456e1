// The level's scenery display: its layers, build order, render configuration, light walls,
// placement primitives and decoration zones, on the headless GL ES context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Assets.h"
#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "Parallax.h"
#include "ParallaxBatch.h"
#include "ParallaxGroup.h"
#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/QuadTileGroup.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/Vector.h"
#include "level/AnimatedLight.h"
#include "level/DecoFlag.h"
#include "level/DecoZone.h"
#include "level/LevelDisp.h"

#include "Viewport.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "libs/RandDeck.h"
#include "libs/gfx/StaticGeometryGroup.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "light/PointLight.h"
#include "light/Scatterer.h"
#include "light/Visibility.h"
#include "light/Wall.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "pr/Level.h"
#include "rt/Json.h"
#include "shader/CamFog.h"
#include "shader/DefLighted.h"
#include "shader/DirLighted.h"
#include "shader/Foggy.h"
#include "shader/GlowKey.h"
#include "shader/GradientMap.h"
#include "shader/PointLight.h"
#include "src/DataFixture.h"
#include "src/level/LevelMapFixture.h"
#include "src/light/LitFixture.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "level/ColType.h"

namespace {

using level::DecoFlag;
using level::decoBit;
using level::LevelDisp;
using libs::gfx::StaticGeometryGroup;
using libs::gfx::slib::SpriteLib;

// A library of one page in a plain colour, whose frames all show that colour.
SpriteLib* colorLib(rt::Int rgb) {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(g2d::Tile::fromColor(rgb, 256, 256));
    return new SpriteLib(pages);
}

rt::DynRecord* json(const char* text) { return rt::Json::parse(std::string_view(text)).asRecord(); }

// A display whose build steps write their names, in order.
class TracingDisp : public LevelDisp {
public:
    static TracingDisp* create(pr::Level* level, level::LevelMap* lmap) {
        return static_cast<TracingDisp*>((new TracingDisp())->construct(level, lmap));
    }
    void renderRoofs() override { trace += "roofs "; }
    void renderWallTransitions() override { trace += "transitions "; }
    void renderFloorStamps() override { trace += "floorStamps "; }
    void decorateRoom(level::Room* room) override {
        LevelDisp::decorateRoom(room);
        trace += "room" + std::to_string(room->id) + " ";
    }
    void decorateLevel() override { trace += "level "; }
    void renderFrontWalls() override { trace += "frontWalls "; }
    void renderSlopes() override { trace += "slopes "; }
    void renderFrontCorner(level::CornerType c, rt::Int cx, rt::Int cy, rt::Int h, rt::Int v, bool stone) override {
        static const char* const NAMES[] = {"TL", "TR", "BR", "BL"};
        corners += std::string(NAMES[static_cast<int>(c)]) + "(" + std::to_string(cx) + "," + std::to_string(cy) +
                   " h" + std::to_string(h) + " v" + std::to_string(v) + ") ";
    }
    void decorateZone(level::DecoZone* z) override { trace += "zone "; }
    void addJunk(level::DecoZone* z) override { trace += "junk "; }
    void renderBackWalls() override { trace += "backWalls "; }
    void renderFrontVegetation() override { trace += "vegetation "; }
    void renderGroundSmoke() override { trace += "smoke "; }
    void renderWaterPools() override { trace += "water "; }
    void addCliffLights() override { trace += "cliffLights "; }
    void renderFakeBlackWalls() override { trace += "fakeBlack "; }
    void renderStructures() override { trace += "structures "; }
    void createLightWalls() override {
        LevelDisp::createLightWalls();
        trace += "lightWalls ";
    }
    void initDecoEntities() override { trace += "decoEntities"; }
    std::string trace;
    std::string corners;
};

// An entity that notes whether the display's darkener props already showed when the options
// reached it.
class WatchingEntity : public Entity {
public:
    void onApplyOptions() override { sawVisible = (*disp->groupBgFilterProps->getTileGroups())[0]->visible; }
    LevelDisp* disp = nullptr;
    bool sawVisible = false;
};

// A display that notes the parallax elements it made, in order, and places them in a span of
// its choice.
class ParallaxDisp : public LevelDisp {
public:
    static ParallaxDisp* create(pr::Level* level, level::LevelMap* lmap) {
        return static_cast<ParallaxDisp*>((new ParallaxDisp())->construct(level, lmap));
    }
    void onAddParallax(rt::DynRecord* infos, Parallax* p, ParallaxGroup* g) override {
        made += rt::Dyn(infos).field(u"name").asString().toStdString() + (p ? "(p) " : "(g) ");
        lastP = p;
        lastG = g;
    }
    g2d::col::Bounds* getParallaxBounds(rt::DynRecord* infos) override { return span; }
    std::string made;
    Parallax* lastP = nullptr;
    ParallaxGroup* lastG = nullptr;
    g2d::col::Bounds* span = nullptr;
};

// A lore decoration's picture as the display sees it.
class Lore : public level::LoreDecoView {
public:
    explicit Lore(g2d::Object* s) : s(s) {}
    g2d::Object* loreSprite() override { return s; }
    g2d::Object* s;
};

class level_LevelDisp : public light::test::LitScene {
protected:
    void SetUp() override {
        LitScene::SetUp();
        fixture::loadDatabase(R"([
            {"name": "level", "columns": "id:Id baseLootLevel:Int", "lines": [{"id": "Test", "baseLootLevel": 1}]},
            {"name": "difficulty", "columns": "id:Id extraLootLevel:Int levelSettings:List", "lines": [
                {"id": "Normal", "extraLootLevel": 0, "levelSettings": [
                    {"level": "PrisonStart", "mobAtkTier": 1, "mobLifeTier": 1}]}]},
            {"name": "lightConf", "columns": "name:Id color:Color? intensity:Dynamic? decayStart:Dynamic? decayPower:Dynamic? radius:Dynamic? depth:Dynamic? disableWallShadows:Bool? animated:Bool?", "lines": [
                {"name": "Torch", "color": 16746496, "intensity": 2, "decayStart": 0.5, "decayPower": 1.5, "radius": 120, "depth": 0.3, "animated": true},
                {"name": "Plain", "color": 255, "intensity": [10], "radius": 50, "disableWallShadows": true}]},
            {"name": "scatterConf", "columns": "id:Id exposure:Float decay:Float density:Float weight:Float", "lines": [
                {"id": "Sky", "exposure": 0.1, "decay": 0.9, "density": 0.5, "weight": 0.25}]}
        ])");
        savedCommon = Assets::common;
        savedFx = Assets::fx;
        savedKind = Assets::currentLevelCommonLoaded;
        levelLib = colorLib(0xFF0000);
        levelLib->sliceCustom(u"prop", 0, 0, 0, 0, 24, 48, 0, 0, 24, 48);
        levelLib->sliceCustom(u"wide", 0, 0, 0, 0, 30, 24, 0, 0, 30, 24);
        Assets::common = colorLib(0x00FF00);
        Assets::common->sliceCustom(u"torch", 0, 0, 0, 0, 24, 24, 0, 0, 24, 24);
        Assets::fx = colorLib(0x0000FF);
        Assets::fx->sliceCustom(u"spark", 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
        Assets::currentLevelCommonLoaded = 0;
        Cdb::NO_RANDOM = false;
    }
    void TearDown() override {
        if (lv) lv->disposeImmediately();
        Assets::common = savedCommon;
        Assets::fx = savedFx;
        Assets::currentLevelCommonLoaded = savedKind;
        Cdb::NO_RANDOM = false;
        LitScene::TearDown();
    }

    // A level over the map with the biome row, and its display.
    template <class D = LevelDisp>
    D* displayOf(level::LevelMap* m, const char* biome = R"({"id": "B"})", rt::Int genFlags = 0) {
        m->biome = json(biome);
        rt::Dyn(m->infos).setField(u"flagsProps", rt::Dyn(json(("{\"genFlags\": " + std::to_string(genFlags) + "}").c_str())));
        m->bounds = new g2d::col::Bounds();
        m->bounds->xMin = m->bounds->yMin = 0;
        m->bounds->xMax = m->wid * 24;
        m->bounds->yMax = m->hei * 24;
        lv = pr::Level::create();
        lv->map = m;
        lv->scroller = lit;
        lv->slib = levelLib;
        return D::create(lv, m);
    }

    static rt::Int quadCount(StaticGeometryGroup* g) {
        rt::Int n = 0;
        for (g2d::QuadTileGroup* tg : *g->getTileGroups())
            n += tg->content->quads ? tg->content->quads->length() / g2d::_QuadTileGroup::QuadTileLayerContent::RECORD : 0;
        return n;
    }
    // The top-left corner of the group's i-th quad on the level library's page.
    static std::pair<double, double> quadAt(StaticGeometryGroup* g, g2d::QuadTileGroup* tg, rt::Int i) {
        auto* q = tg->content->quads;
        rt::Int r = g2d::_QuadTileGroup::QuadTileLayerContent::RECORD;
        return {(*q)[i * r], (*q)[i * r + 1]};
    }

    SpriteLib* levelLib = nullptr;
    SpriteLib* savedCommon = nullptr;
    SpriteLib* savedFx = nullptr;
    std::optional<rt::Int> savedKind;
    pr::Level* lv = nullptr;
};

const char* const OPEN_ROOM[] = {"############", "#..........#", "#..........#", "#..........#",
                                 "#..........#", "#..........#", "############"};

level::LevelMap* openRoom() {
    return fixture::mapOf({OPEN_ROOM[0], OPEN_ROOM[1], OPEN_ROOM[2], OPEN_ROOM[3], OPEN_ROOM[4], OPEN_ROOM[5],
                           OPEN_ROOM[6]});
}

TEST_F(level_LevelDisp, FilesItsContainersAtTheirDepthsWithTheFrontGlow) {
    LevelDisp* d = displayOf(openRoom());
    struct Case {
        StaticGeometryGroup* group;
        rt::Int layer;
    };
    for (Case c : {Case{d->groupBackWalls, Const::DP_ROOM_WALLS}, Case{d->groupBackWallProps, Const::DP_ROOM_WALLS},
                   Case{d->groupBackWallProps2, Const::DP_ROOM_WALLS_FX},
                   Case{d->groupBackProps, Const::DP_ROOM_BACK_DECO}, Case{d->groupMainProps, Const::DP_ROOM_BACK_DECO},
                   Case{d->groupGameplayProps, Const::DP_ROOM_BACK}, Case{d->groupBgFilterProps, Const::DP_ROOM_BACK},
                   Case{d->groupFrontWalls, Const::DP_FOREGROUND}, Case{d->groupFrontWallProps, Const::DP_FOREGROUND}}) {
        ASSERT_EQ(c.group->getTileGroups()->length(), 2) << "one tile group per page of the two libraries";
        for (g2d::QuadTileGroup* tg : *c.group->getTileGroups()) EXPECT_EQ(lit->getChildLayer(tg), c.layer);
    }
    EXPECT_EQ(lit->getChildLayer(d->tgSmoke), Const::DP_ROOM_SMOKE);
    EXPECT_EQ(lit->getChildLayer(d->sbAddProps), Const::DP_ROOM_BACK_FX);
    EXPECT_EQ(lit->getChildLayer(d->sbLevelPropsFront), Const::DP_FOREGROUND);
    for (g2d::QuadTileGroup* tg : *d->groupMainPropsTop->getTileGroups())
        EXPECT_EQ(tg->parent, nullptr) << "the top props wait for the end of the render";
    EXPECT_EQ(d->sbAddProps->blendMode, g2d::BlendMode::Add);
    EXPECT_EQ(d->sbAddProps->tile, (*Assets::fx->pages)[0]);
    EXPECT_EQ(d->sbLevelPropsFront->tile, (*levelLib->pages)[0]);

    for (g2d::Drawable* front : {static_cast<g2d::Drawable*>((*d->groupFrontWallProps->getTileGroups())[0]),
                                 static_cast<g2d::Drawable*>(d->sbLevelPropsFront)}) {
        auto* glow = front->getShader<shader::GlowKey>();
        ASSERT_NE(glow, nullptr);
        ASSERT_EQ(glow->getGlowDatas()->length(), 1);
        EXPECT_EQ((*glow->getGlowDatas())[0]->inner & 0xFFFFFF, 0x19062C);
    }
    EXPECT_EQ((*d->groupFrontWalls->getTileGroups())[0]->getShader<shader::GlowKey>(), nullptr);

    // A library of two pages cannot feed the single-texture containers.
    lv->disposeImmediately();
    lv = nullptr;
    levelLib->pages->push(g2d::Tile::fromColor(0x123456, 8, 8));
    EXPECT_THROW(
        {
            try {
                displayOf(openRoom());
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.message(), u"Cannot access tile when there is multiple pages");
                throw;
            }
        },
        rt::Error);
    // The level made there holds a half-built display: it leaves the process roots undisposed.
    libs::Process::ROOTS->remove(lv);
    lv = nullptr;
}

TEST_F(level_LevelDisp, BiomeGlowReachesEveryGroupAndTheFrontBatchOnly) {
    LevelDisp* d = displayOf(openRoom(), R"({"id": "B", "glowData": [{"glowKey": 16711935, "glowInner": 65280}]})");
    shader::GlowKey* shared = (*d->groupBackWalls->getTileGroups())[0]->getShader<shader::GlowKey>();
    ASSERT_NE(shared, nullptr);
    for (StaticGeometryGroup* g : *d->allGroups())
        for (g2d::QuadTileGroup* tg : *g->getTileGroups()) EXPECT_NE(tg->getShader<shader::GlowKey>(), nullptr);
    EXPECT_EQ(d->sbLevelPropsFront->getShader<shader::GlowKey>(), shared);
    EXPECT_EQ(d->sbAddProps->getShader<shader::GlowKey>(), nullptr);
}

TEST_F(level_LevelDisp, RenderRunsTheStepsInOrderAndOnlyOnceUntilCleared) {
    for (rt::Int genFlags : {0, 1}) {
        level::LevelMap* m = fixture::mapOf({"##########", "#........#", "#........#", "#........#",
                                             "#........#", "#........#", "##########"});
        fixture::addRoom(m, 0, 0, 5, 7);
        fixture::addRoom(m, 5, 0, 5, 7);
        auto* d = displayOf<TracingDisp>(m, R"({"id": "B"})", genFlags);
        d->render();
        std::string head = genFlags ? "roofs transitions " : "";
        std::string t = d->trace;
        EXPECT_EQ(t.substr(0, t.find("zone")),
                  head + "floorStamps room0 room1 level frontWalls slopes ")
            << genFlags;
        EXPECT_EQ(t.substr(t.find("backWalls")),
                  "backWalls vegetation smoke water cliffLights fakeBlack structures lightWalls decoEntities");
        for (g2d::QuadTileGroup* tg : *d->groupMainPropsTop->getTileGroups())
            EXPECT_EQ(lit->getChildLayer(tg), Const::DP_ROOM_BACK_DECO);
        EXPECT_TRUE(d->rendered);

        try {
            d->render();
            ADD_FAILURE() << "a second render must fail";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), u"Render called twice without a clear()");
        }
        d->clear();
        EXPECT_FALSE(d->rendered);
        EXPECT_EQ(d->decoZones->length(), 0);
        d->trace.clear();
        EXPECT_NO_THROW(d->render());
        EXPECT_NE(d->trace.find("decoEntities"), std::string::npos);
        lv->disposeImmediately();
        lv = nullptr;
    }
}

TEST_F(level_LevelDisp, ZonesOfSolidOrInvisibleCellsGetNoJunk) {
    auto* d = displayOf<TracingDisp>(openRoom());
    d->lmap->initDecoFlags();
    struct Case {
        rt::Int flags;
        const char* want;
    };
    for (Case c : {Case{decoBit(DecoFlag::Collision), "zone "}, Case{decoBit(DecoFlag::Invisible), "zone "},
                   Case{decoBit(DecoFlag::OnGround), "zone junk "}}) {
        // A zone over a 2 x 2 block whose every cell carries the flag.
        for (rt::Int y = 1; y <= 2; y++)
            for (rt::Int x = 1; x <= 2; x++) (*d->lmap->decoGrid)[x + y * d->lmap->wid] = c.flags;
        auto* z = new level::DecoZone();
        z->xmin = 1;
        z->xmax = 3;
        z->ymin = 1;
        z->ymax = 3;
        d->trace.clear();
        // The loop of render over one zone, as render runs it.
        d->decorateZone(z);
        level::DecoZone::updateFlags(z, d->lmap);
        if ((z->gFlags & (decoBit(DecoFlag::Collision) | decoBit(DecoFlag::Invisible))) == 0) d->addJunk(z);
        EXPECT_EQ(d->trace, c.want) << c.flags;
        EXPECT_EQ(z->gFlags, c.flags);
    }
}

TEST_F(level_LevelDisp, AnimatedLightsFlickerAboveTheirBase) {
    LevelDisp* d = displayOf(openRoom());
    light::PointLight* a = d->addLight(0xFFFFFF, 10, 10, 2, 1.0, 0.55, true);
    light::PointLight* b = d->addLight(0xFFFFFF, 10, 10, 2, 3.0, 0.55, true);
    ASSERT_EQ(d->animatedLights->length(), 2);
    for (int run = 0; run < 20; run++) {
        d->ftime = 0;
        d->postUpdate();
        EXPECT_GE(a->shader->intensity__, 1.26);
        EXPECT_LE(a->shader->intensity__, 1.32);
        // Index 1 at time 0: 0.16 + 0.05 (cos 1 + 1) and up to 0.06 of flicker over its base.
        EXPECT_GE(b->shader->intensity__, 3 + 0.16 + 0.05 * (std::cos(1.0) + 1));
        EXPECT_LT(b->shader->intensity__, 3 + 0.22 + 0.05 * (std::cos(1.0) + 1));
    }
    EXPECT_DOUBLE_EQ(d->animatedLights->get(0)->intensity, 1.0) << "the base does not drift";
}

TEST_F(level_LevelDisp, LoreDecorationsShowWithinAHundredPixelsOfTheView) {
    LevelDisp* d = displayOf(openRoom());
    lv->viewport->x = 500;
    lv->viewport->y = 300;
    lv->viewport->wid = 401;  // halves are taken whole: 200
    lv->viewport->hei = 200;
    auto* holder = new g2d::Object();
    lit->addChildAt(holder, Const::DP_ROOM_MAIN);
    struct Case {
        double x;
        bool visible;
    };
    // The view's left edge is at 300: a picture ending 100 pixels left of it still shows.
    for (Case c : {Case{180, true}, Case{179, false}, Case{500, true}, Case{800, true}, Case{801, false}}) {
        auto* pic = new g2d::Bitmap(g2d::Tile::fromColor(0xFFFFFF, 20, 20));
        holder->addChild(pic);
        pic->setPosition(c.x, 300);
        d->customDecos->push(new Lore(pic));
        d->postUpdate();
        EXPECT_EQ(pic->visible, c.visible) << c.x;
    }
    d->customDecos->push(new Lore(nullptr));
    EXPECT_NO_THROW(d->postUpdate()) << "a decoration without a picture is skipped";
}

TEST_F(level_LevelDisp, ParallaxDepthComesFromTheRow) {
    LevelDisp* d = displayOf(openRoom());
    struct Case {
        const char* row;
        rt::Int depth;
    };
    for (Case c : {Case{R"({"props": {}})", Const::DP_BACKGROUND}, Case{R"({"props": {"customDepth": 13}})", Const::DP_ROOM_SMOKE},
                   Case{R"({"props": {"customDepth": 4}})", Const::DP_ROOM_BACK_DECO},
                   Case{R"({"props": {"customDepth": 44}})", 0}, Case{R"({"props": {"customDepth": "x"}})", 0}})
        EXPECT_EQ(d->getDepthFromInfos(json(c.row)), c.depth) << c.row;
}

TEST_F(level_LevelDisp, TheLevelHandsThePlayersOptionsToItsDisplayFirst) {
    Main::ME = new Main();
    Options* o = Main::ME->options = new Options();
    LevelDisp* d = displayOf(openRoom());
    lv->lDisp = d;
    lv->bgDarkener = new g2d::Bitmap(g2d::Tile::fromColor(0x808080, 1, 1, 0.5));
    auto* watcher = new WatchingEntity();
    watcher->disp = d;
    watcher->initDone = true;
    lv->entities->push(watcher);
    struct Case {
        bool show;
        double alpha;
        bool visible;
    };
    for (Case c : {Case{true, 0.5, true}, Case{true, 0, false}, Case{false, 0.7, false}, Case{true, 0.25, true}}) {
        o->backgroundDarkenerShow = c.show;
        o->backgroundDarkenerAlpha = c.alpha;
        lv->onApplyOptions();
        for (g2d::QuadTileGroup* tg : *d->groupBgFilterProps->getTileGroups()) {
            EXPECT_EQ(tg->visible, c.visible) << c.show << " " << c.alpha;
            if (c.visible) {
                EXPECT_DOUBLE_EQ(tg->alpha, c.alpha);
            }
        }
        EXPECT_EQ(lv->bgDarkener->visible, c.visible) << "the darkener itself follows too";
        EXPECT_EQ(watcher->sawVisible, c.visible) << "the display is served before the entities";
    }
    Main::ME = nullptr;
}

TEST_F(level_LevelDisp, BiomeRowSetsColoursFogAndSmoke) {
    LevelDisp* d = displayOf(openRoom(), R"({"id": "B", "ambient": 6710886, "fog": 255, "fogScale": 0.4,
        "celShadow": 65280, "smoke": 8421504, "smokeShader": {"mode": 2, "alpha": 0.7, "speed": null}})");
    light::LightedLayers* s = lv->scroller;
    EXPECT_NEAR(s->ambientLight->x, 0x66 / 255.0, 1e-9) << "no ambientScale: the colour itself";
    EXPECT_DOUBLE_EQ(s->ambientLight->w, 1);
    EXPECT_DOUBLE_EQ(s->fogColor->z, 1);
    EXPECT_DOUBLE_EQ(s->shadowColor->y, 1);
    EXPECT_DOUBLE_EQ(s->fogFactor, 0.4);
    EXPECT_DOUBLE_EQ(*s->depthScale, 110.0);
    EXPECT_DOUBLE_EQ(d->cloudColor->x + d->cloudColor->y + d->cloudColor->z, 3) << "no cloud: white";
    EXPECT_EQ(d->biomeFxColor, 0x2A2A2A);
    EXPECT_NEAR(d->tgSmoke->color->x, 128 / 255.0, 1e-9);
    ASSERT_NE(d->smokeShader, nullptr);
    EXPECT_EQ(d->smokeShader->mode__, 2);
    EXPECT_DOUBLE_EQ(d->smokeShader->alpha__, 0.7);
    EXPECT_DOUBLE_EQ(d->smokeShader->speed__, 0.04) << "a null field keeps the shader's value";
    EXPECT_EQ(d->camFog, nullptr);
    EXPECT_EQ(d->camFogShader, nullptr);

    // Loading again replaces the fog shader instead of stacking one more.
    shader::Foggy* first = d->smokeShader;
    d->lmap->biome = json(R"({"id": "C", "ambient": 6710886, "ambientScale": 2})");
    d->reloadRenderConf();
    EXPECT_NE(d->smokeShader, first);
    EXPECT_EQ(d->tgSmoke->getShader<shader::Foggy>(), d->smokeShader);
    EXPECT_FALSE(d->tgSmoke->removeShader(first));
    EXPECT_NEAR(s->ambientLight->x, 2 * 0x66 / 255.0, 1e-9);
}

TEST_F(level_LevelDisp, CameraFogCoversTheMapAndFollowsTheCamera) {
    LevelDisp* d = displayOf(openRoom(), R"({"id": "B", "smoke": 8421504,
        "camEffects": {"camFogTopAlpha": 0.5, "camFogBotColor": 16711680, "camFogBotAlpha": 0.25}})");
    ASSERT_NE(d->camFog, nullptr);
    ASSERT_NE(d->camFogShader, nullptr);
    EXPECT_EQ(lit->getChildLayer(d->camFog), Const::DP_FOREGROUND_FX);
    EXPECT_EQ(d->camFog->blendMode, g2d::BlendMode::Add);
    g2d::col::Bounds* b = d->camFog->getBounds(lit);
    EXPECT_DOUBLE_EQ(b->xMax - b->xMin, 12 * 24);
    EXPECT_DOUBLE_EQ(b->yMax - b->yMin, 7 * 24);
    EXPECT_NEAR(d->camFogShader->topColor__->x, 0x2A / 255.0, 1e-9) << "the top colour defaults to the effects colour";
    EXPECT_DOUBLE_EQ(d->camFogShader->topColor__->w, 0.5);
    EXPECT_DOUBLE_EQ(d->camFogShader->botColor__->x, 1);
    EXPECT_DOUBLE_EQ(d->camFogShader->botColor__->w, 0.25);
    lv->viewport->x = 140;
    lv->viewport->y = 75;
    d->postUpdate();
    EXPECT_DOUBLE_EQ(d->camFogShader->cameraPos__->x, 140);
    EXPECT_DOUBLE_EQ(d->camFogShader->cameraPos__->y, 75);

    // Rebuilt on a new load, and gone when the row has no fog.
    g2d::Graphics* old = d->camFog;
    d->loadCamFog(json(R"({"camEffects": {"camFogTopAlpha": 0, "camFogBotAlpha": 0}})"));
    EXPECT_EQ(old->parent, nullptr);
    EXPECT_EQ(d->camFog, nullptr);
    EXPECT_EQ(d->camFogShader, nullptr);
}

TEST_F(level_LevelDisp, LayerConfigurationsGiveLightingAndGradients) {
    LevelDisp* d = displayOf(openRoom(), R"({"id": "B", "layers": [
        {"layer": "Def", "lightType": 1, "lightDepth": 0.4, "gradientName": "prisonStart", "gradientScale": 0.8},
        {"layer": "Dir", "lightType": 2},
        {"layer": "None", "lightType": 0}]})");
    auto* pic = new g2d::Bitmap(g2d::Tile::fromColor(0xFFFFFF, 4, 4));
    pic->blendMode = g2d::BlendMode::Alpha;
    auto count = [pic]<class T>() {
        int n = 0;
        for (gsl::ShaderList* l = pic->shaders; l; l = l->next)
            if (dynamic_cast<T*>(l->s)) n++;
        return n;
    };
    for (int twice = 0; twice < 2; twice++) d->applyLayerConf(pic, u"Def", false, 0.3);
    EXPECT_EQ(count.operator()<shader::DefLighted>(), 1) << "a second application replaces the first";
    EXPECT_EQ(count.operator()<shader::GradientMap>(), 1);
    EXPECT_DOUBLE_EQ(pic->getShader<shader::DefLighted>()->depth__, 0.4);
    EXPECT_EQ(pic->getShader<shader::DefLighted>()->priority, 20);
    EXPECT_DOUBLE_EQ(pic->getShader<shader::GradientMap>()->scale__, 0.8);
    EXPECT_DOUBLE_EQ(pic->getShader<shader::GradientMap>()->ratio__, 0.3);
    EXPECT_EQ(pic->blendMode, g2d::BlendMode::None);

    d->applyLayerConf(pic, u"Unknown");
    EXPECT_EQ(count.operator()<shader::DefLighted>(), 1) << "an unknown layer leaves the picture alone";

    d->applyLayerConf(pic, u"Dir");
    EXPECT_EQ(count.operator()<shader::DefLighted>(), 0);
    EXPECT_EQ(count.operator()<shader::DirLighted>(), 1);
    EXPECT_EQ(count.operator()<shader::GradientMap>(), 0);

    d->applyLayerConf(pic, u"Def", true);
    EXPECT_EQ(count.operator()<shader::DirLighted>() + count.operator()<shader::DefLighted>(), 0)
        << "deferred light skipped on request";
}

TEST_F(level_LevelDisp, ConfigurationNumbers) {
    using rt::Dyn;
    EXPECT_EQ(LevelDisp::readConfNumber(Dyn()), 0);
    EXPECT_EQ(LevelDisp::readConfNumber(Dyn(true)), 1);
    EXPECT_EQ(LevelDisp::readConfNumber(Dyn(2.5)), 2.5);
    EXPECT_EQ(LevelDisp::readConfNumber(rt::Json::parse(std::string_view("[]"))), 0);
    EXPECT_EQ(LevelDisp::readConfNumber(Dyn(u"#336699")), 0x336699);
    EXPECT_EQ(LevelDisp::readConfNumber(Dyn(u"#zz")), 0);
    Dyn ten = rt::Json::parse(std::string_view("[10]"));
    Dyn half = rt::Json::parse(std::string_view("[2.5]"));
    Dyn minus = rt::Json::parse(std::string_view("[-10]"));
    Dyn range = rt::Json::parse(std::string_view("[1, 3]"));
    Cdb::NO_RANDOM = true;
    EXPECT_EQ(LevelDisp::readConfNumber(ten), 10);
    Cdb::NO_RANDOM = false;
    for (int i = 0; i < 200; i++) {
        double t = LevelDisp::readConfNumber(ten);
        EXPECT_TRUE(t == 9 || t == 10 || t == 11) << t;
        double m = LevelDisp::readConfNumber(minus);
        EXPECT_TRUE(m == -9 || m == -10 || m == -11) << m;
        double h = LevelDisp::readConfNumber(half);
        EXPECT_GE(h, 2.25);
        EXPECT_LT(h, 2.75);
        double r = LevelDisp::readConfNumber(range);
        EXPECT_GE(r, 1);
        EXPECT_LT(r, 3);
    }
}

TEST_F(level_LevelDisp, LightConfigurationsAndTheirBiomeOverrides) {
    LevelDisp* d = displayOf(openRoom(), R"({"id": "B", "lightColors": [
        {"conf": "Torch", "color": 65280, "intensity": 5},
        {"conf": "Torch", "color": 255, "intensity": 7}]})");
    light::PointLight* l = d->addDecoLight(u"Torch", -1, 30, 40);
    EXPECT_EQ(lit->getChildLayer(l), Const::DP_ROOM_BACK_FX);
    EXPECT_EQ(d->lights->length(), 1);
    EXPECT_DOUBLE_EQ(l->shader->intensity__, 5) << "the first override of the conf applies";
    EXPECT_DOUBLE_EQ(l->color->y, 1);
    EXPECT_DOUBLE_EQ(l->color->x, 0);
    EXPECT_DOUBLE_EQ(l->range, 120) << "no radius in the override: the row's";
    EXPECT_GE(l->maxRange, 120);
    EXPECT_DOUBLE_EQ(l->shader->decayStart__, 0.5);
    EXPECT_DOUBLE_EQ(l->shader->decayPower__, 1.5);
    EXPECT_DOUBLE_EQ(l->depth, 0.3);
    EXPECT_EQ(l->visibilityGroup, -1);
    d->applyLightConf(l, u"Torch");
    ASSERT_EQ(d->animatedLights->length(), 1) << "one flicker entry per light";
    EXPECT_DOUBLE_EQ(d->animatedLights->get(0)->intensity, 5);

    Cdb::NO_RANDOM = true;
    d->applyLightConf(l, u"Plain");
    EXPECT_EQ(d->animatedLights->length(), 0) << "not animated any more";
    EXPECT_DOUBLE_EQ(l->shader->intensity__, 10);
    EXPECT_EQ(l->visibilityGroup, 2);

    auto* sc = light::Scatterer::create();
    d->applyScatterConf(sc, u"Sky");
    EXPECT_DOUBLE_EQ(sc->exposure, 0.1);
    EXPECT_DOUBLE_EQ(sc->decay, 0.9);
    EXPECT_DOUBLE_EQ(sc->density, 0.5);
    EXPECT_DOUBLE_EQ(sc->weight, 0.25);

    // The configurations the display was asked to remember are applied again on a reload.
    d->lightConfs = new rt::Map<light::PointLight*, rt::String>();
    d->lightConfs->set(l, u"Torch");
    d->reloadRenderConf();
    EXPECT_DOUBLE_EQ(l->shader->intensity__, 5);
}

// The light walls of mask -3 (one-way platforms), as (x1, x2, y) in pixels.
std::vector<std::array<double, 3>> oneWayWalls(light::Visibility* v) {
    std::vector<std::array<double, 3>> out;
    for (light::Wall* w : *v->walls)
        if (w->mask == -3) out.push_back({w->x, w->x + w->dx, w->y});
    return out;
}

TEST_F(level_LevelDisp, OneWayPlatformsBlockLightWhereTheyFloat) {
    struct Case {
        std::initializer_list<const char*> rows;
        size_t segments;
    };
    // A floating one-way; one resting on a wall; one resting on a wall under a slope.
    for (Case c : {Case{{"....", ".-..", "....", "####"}, 3}, Case{{"....", "....", ".-..", "####"}, 0},
                   Case{{"....", ".\\..", ".-..", "####"}, 3}}) {
        level::LevelMap* m = fixture::mapOf(c.rows);
        LevelDisp* d = displayOf(m);
        d->createLightWalls();
        auto walls = oneWayWalls(lit->lightVisibility);
        ASSERT_EQ(walls.size(), c.segments);
        for (size_t k = 0; k < walls.size(); k++) {
            double y = (walls[k][2]);
            double start = 24 + k * 8;  // cell 1, thirds of a cell, jittered by at most 1/15 of a cell
            EXPECT_NEAR(walls[k][0], start, 24 / 15.0 + 1e-9);
            EXPECT_NEAR(walls[k][1], start + 4, 24 / 15.0 + 1e-9);
            EXPECT_DOUBLE_EQ(y, (c.segments && m->getColl(1, 1) == 0xB ? 1.25 : 2.25) * 24);
        }
        EXPECT_GT(lit->lightVisibility->walls->length(), static_cast<rt::Int>(walls.size()))
            << "the solid outline blocks light too";
        d->clear();
        EXPECT_EQ(lit->lightVisibility->walls->length(), 0);
        lv->disposeImmediately();
        lv = nullptr;
    }

    // An opaque biome: one whole-cell wall.
    LevelDisp* d = displayOf(fixture::mapOf({"....", ".-..", "....", "####"}), R"({"id": "B", "oneWayOpaque": true})");
    d->createLightWalls();
    auto walls = oneWayWalls(lit->lightVisibility);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_DOUBLE_EQ(walls[0][0], 24);
    EXPECT_DOUBLE_EQ(walls[0][1], 48);
    EXPECT_DOUBLE_EQ(walls[0][2], 30);
}

TEST_F(level_LevelDisp, PixelTilesHonourFlagsAndAnchors) {
    LevelDisp* d = displayOf(openRoom());
    d->lmap->initDecoFlags();
    level::LevelMap* m = d->lmap;
    g2d::Tile* tall = levelLib->getTile(u"prop");  // 24 x 48, pivot at its top-left
    const rt::Int noDeco = decoBit(DecoFlag::NoDeco);

    (*m->decoGrid)[3 + 2 * m->wid] |= noDeco;
    rt::Int before = (*m->decoGrid)[3 + 3 * m->wid];
    EXPECT_EQ(d->addPixelTile(d->groupMainProps, tall, decoBit(DecoFlag::Decorated), noDeco, std::nullopt, nullptr,
                              u"", 72, 48),
              nullptr);
    EXPECT_EQ((*m->decoGrid)[3 + 3 * m->wid], before) << "a refused tile sets nothing";
    EXPECT_EQ(quadCount(d->groupMainProps), 0);
    EXPECT_EQ(d->addPixelTile(d->groupMainProps, tall, std::nullopt, std::nullopt, decoBit(DecoFlag::Slope)), nullptr)
        << "a required flag no cell has";

    std::vector<rt::Int> area;
    g2d::Tile* t = d->addPixelTile(
        d->groupMainProps, tall, decoBit(DecoFlag::Decorated), noDeco, std::nullopt,
        [&](rt::Int c0, rt::Int c1, rt::Int r0, rt::Int r1, rt::Float, rt::Float, rt::Float, rt::Float) {
            area = {c0, c1, r0, r1};
        },
        u"BottomLeft", 120, 48);
    ASSERT_EQ(t, tall);
    EXPECT_EQ(area, (std::vector<rt::Int>{5, 6, 2, 4})) << "the flag area is the unshifted one";
    EXPECT_TRUE(m->hasDecoFlag(5, 2, DecoFlag::Decorated));
    EXPECT_TRUE(m->hasDecoFlag(5, 3, DecoFlag::Decorated));
    EXPECT_FALSE(m->hasDecoFlag(5, 1, DecoFlag::Decorated));
    g2d::QuadTileGroup* tg = (*d->groupMainProps->getTileGroups())[0];
    ASSERT_EQ(quadCount(d->groupMainProps), 1);
    EXPECT_EQ(quadAt(d->groupMainProps, tg, 0), (std::pair<double, double>{120, 24})) << "24 pixels higher";

    struct Anchor {
        const char* name;
        double x, y;
    };
    for (Anchor a : {Anchor{"BottomRight", 96, 24}, Anchor{"TopRight", 120, 48}, Anchor{"TopLeft", 120, 48}}) {
        d->groupMainProps->clear();
        d->addPixelTile(d->groupMainProps, tall, std::nullopt, std::nullopt, std::nullopt, nullptr, rt::String::fromUtf8(a.name), 120, 48);
        EXPECT_EQ(quadAt(d->groupMainProps, tg, 0), (std::pair<double, double>{a.x, a.y})) << a.name;
    }

    // The darkener's copy lies over the tile.
    d->addPixelTile(d->groupMainProps, tall, std::nullopt, std::nullopt, std::nullopt, nullptr, u"BottomLeft", 144,
                    48, true);
    EXPECT_EQ(quadCount(d->groupBgFilterProps), 1);
    EXPECT_EQ(quadAt(d->groupBgFilterProps, (*d->groupBgFilterProps->getTileGroups())[0], 0),
              (std::pair<double, double>{144, 24}));

    // Named tiles: a missing name places nothing; cells become pixels.
    EXPECT_EQ(d->addTile(d->groupMainProps, u"nothing", 2, 2), nullptr);
    d->groupBackProps->clear();
    ASSERT_NE(d->addTile(d->groupBackProps, u"torch", 2, 3, 0.5, 0.25), nullptr);
    g2d::QuadTileGroup* commonTg = (*d->groupBackProps->getTileGroups())[1];
    EXPECT_EQ(quadAt(d->groupBackProps, commonTg, 0), (std::pair<double, double>{60, 78}))
        << "from the common library's group";
    ASSERT_NE(d->addTileAtFrame(d->groupBackProps, u"prop", 1, 1, 0), nullptr);
    EXPECT_EQ(quadCount(d->groupBackProps), 2);
}

TEST_F(level_LevelDisp, TurnedTilesReserveTheCellsTheyCover) {
    LevelDisp* d = displayOf(openRoom());
    level::LevelMap* m = d->lmap;
    m->initDecoFlags();
    const rt::Int decorated = decoBit(DecoFlag::Decorated);
    // The 24 x 48 prop turned a quarter turn about (120, 48) lies leftward over pixels
    // [72, 120] x [48, 72]; its corners' cells (3..5, 2..3), edges included, are reserved.
    g2d::Tile* t = d->addRotatedTileAtFrame(d->groupMainProps, u"prop", 5, 2, 0, 0, 0, 0, 0, decorated, std::nullopt,
                                            libs::gfx::slib::TileFlipMode::None, M_PI / 2);
    ASSERT_NE(t, nullptr);
    for (rt::Int x = 1; x <= 6; x++)
        for (rt::Int y = 1; y <= 4; y++)
            EXPECT_EQ(m->hasDecoFlag(x, y, DecoFlag::Decorated), x >= 3 && x <= 5 && y >= 2 && y <= 3) << x << "," << y;
    g2d::QuadTileGroup* tg = (*d->groupMainProps->getTileGroups())[0];
    auto* q = tg->content->quads;
    ASSERT_EQ(quadCount(d->groupMainProps), 1);
    EXPECT_NEAR((*q)[0], 120, 1e-9) << "the top-left corner stays at the turning point";
    EXPECT_NEAR((*q)[1], 48, 1e-9);
    EXPECT_NEAR((*q)[2], 120, 1e-9) << "the top-right corner is turned below it";
    EXPECT_NEAR((*q)[3], 72, 1e-9);

    EXPECT_EQ(d->addRotatedTileAtFrame(d->groupMainProps, u"prop", 5, 2, 0, 0, 0, 0, 0, std::nullopt, decorated,
                                       libs::gfx::slib::TileFlipMode::None, M_PI / 2),
              nullptr)
        << "the same cells are taken now";
    EXPECT_EQ(quadCount(d->groupMainProps), 1);
    EXPECT_EQ(d->addRotatedTileAtFrame(d->groupMainProps, u"missing", 5, 2, 0), nullptr);
    d->addPixelRotatedTile(d->groupMainProps, t, std::nullopt, std::nullopt, std::nullopt, true, 30, 30, 0.5);
    EXPECT_EQ(quadCount(d->groupBgFilterProps), 1) << "the darkener's copy";
}

TEST_F(level_LevelDisp, StripsAreCentredAndLeaveGaps) {
    LevelDisp* d = displayOf(openRoom());
    auto deckOf = [&]() {
        auto* deck = new libs::RandDeck<g2d::Tile*>([](rt::Int n) { return 0; });
        for (int i = 0; i < 4; i++) deck->push(levelLib->getTile(u"wide"));
        return deck;
    };
    auto* deck = deckOf();
    d->hfill(d->groupMainProps, deck, 2, 3, 4);
    g2d::QuadTileGroup* tg = (*d->groupMainProps->getTileGroups())[0];
    ASSERT_EQ(quadCount(d->groupMainProps), 3) << "three 30-pixel tiles in 96 pixels";
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(quadAt(d->groupMainProps, tg, i), (std::pair<double, double>{48 + 3 + 30 * i, 96}));
    EXPECT_EQ(deck->cur, 3);

    d->groupMainProps->clear();
    auto* untouched = deckOf();
    d->hfill(d->groupMainProps, untouched, 2, 3, 4, -1);
    EXPECT_EQ(quadCount(d->groupMainProps), 0);
    EXPECT_EQ(untouched->cur, 0) << "gaps take nothing from the deck";

    auto* empty = new libs::RandDeck<g2d::Tile*>();
    EXPECT_NO_THROW(d->hfill(d->groupMainProps, empty, 2, 3, 4));
}

TEST_F(level_LevelDisp, EffectSpritesAndLightsGoToTheirLayers) {
    LevelDisp* d = displayOf(openRoom());
    auto* e = d->addFX(u"spark", 2, 3, 0.5, 1);
    EXPECT_DOUBLE_EQ(e->x, 60);
    EXPECT_DOUBLE_EQ(e->y, 96);
    EXPECT_EQ(d->sbAddProps->first, static_cast<g2d::BatchElement*>(e));
    light::PointLight* l = d->addLight(0x00FF00, 30, 40, 3, 1.5);
    EXPECT_DOUBLE_EQ(l->range, 72);
    EXPECT_GE(l->maxRange, 72);
    EXPECT_DOUBLE_EQ(l->shader->decayStart__, 0.55);
    EXPECT_DOUBLE_EQ(l->depth, 0.25);
    EXPECT_DOUBLE_EQ(l->get_x(), 30);
    EXPECT_EQ(d->animatedLights->length(), 0);

    d->clear();
    EXPECT_EQ(l->parent, nullptr);
    EXPECT_EQ(d->lights->length(), 0);
    EXPECT_EQ(d->sbAddProps->first, nullptr) << "a new render starts without the old effect sprites";
    lv->disposeImmediately();
    lv = nullptr;
    EXPECT_EQ(d->tgSmoke->parent, nullptr);
    EXPECT_EQ(d->sbLevelPropsFront->parent, nullptr);
}

TEST_F(level_LevelDisp, RoomMarkersKeepDecorationAway) {
    level::LevelMap* m = fixture::mapOf({"....................", "....................", "....................",
                                         "....................", "....................", "....................",
                                         "....................", "....................", "....................",
                                         "####################"});
    level::Room* entrance = fixture::addRoom(m, 0, 0, 20, 10, u"Entrance");
    fixture::marker(u"SpecialEquipment", 10, 6, 4, 2, rt::String(), entrance);
    fixture::marker(u"DisableDecorator", 0, 0, 2, 1, u"x_noStamp", entrance);
    fixture::marker(u"Examinable", 18, 8, 1, 1, rt::String(), entrance);
    LevelDisp* d = displayOf(m);
    m->initDecoFlags();
    rt::Array<rt::Int>* before = m->decoGrid->copy();
    d->decorateRoom(entrance);
    for (rt::Int y = 0; y < 10; y++)
        for (rt::Int x = 0; x < 20; x++) {
            if ((*before)[x + y * 20] & decoBit(DecoFlag::NoDeco)) continue;  // kept free by the map itself
            bool special = x >= 7 && x < 17 && y >= 3 && y < 8;
            bool disabled = x < 2 && y == 0;
            bool examinable = x >= 15 && y >= 6;  // beyond the right edge nothing wraps to the left
            EXPECT_EQ(m->hasDecoFlag(x, y, DecoFlag::NoDeco), special || disabled || examinable) << x << "," << y;
            EXPECT_EQ(m->hasDecoFlag(x, y, DecoFlag::WallStamped), disabled) << x << "," << y;
        }
}

TEST_F(level_LevelDisp, FreeSpaceIsCutIntoDecorationZones) {
    struct Case {
        std::initializer_list<const char*> rows;
        const char* want;  // "x0-x1,y0-y1 G/C/F" per zone
    };
    // The debug switch leaves out the zones over walls and background walls.
    Main::ME = new Main();
    Main::ME->options = new Options();
    Main::ME->options->debug = json(R"({"speedDeco": true})");
    auto describe = [](rt::Array<level::DecoZone*>* zones) {
        std::string s;
        for (level::DecoZone* z : *zones) {
            s += std::to_string(z->xmin) + "-" + std::to_string(z->xmax) + "," + std::to_string(z->ymin) + "-" +
                 std::to_string(z->ymax) + (z->hasGround ? " G" : "") + (z->hasCeiling ? " C" : "") +
                 (z->fullRect ? " F" : "") + "; ";
        }
        return s;
    };
    for (Case c : {
             // A floor 10 wide under five free rows: one full zone, which takes the ceiling cells too.
             Case{{"#############", "#..........##", "#..........##", "#..........##", "#..........##",
                   "#..........##", "#############"},
                  "1-11,1-6 G F; "},
             // Three free rows: a ground-run zone three rows high, then the ceiling run above it.
             Case{{"#############", "#..........##", "#..........##", "#..........##", "#############"},
                  "1-11,1-4 G; "},
             // Five free rows over a floor of two cells: no full zone.
             Case{{"#####", "#..##", "#..##", "#..##", "#..##", "#..##", "#####"}, "1-3,1-6 G; "},
             // Six free rows: the ground zone stops four rows up and leaves a ceiling zone above.
             Case{{"############", "#.........##", "#.........##", "#.........##", "#.........##", "#.........##",
                   "#.........##", "############"},
                  "1-10,2-7 G F; 1-10,1-2 C; "},
             // A ceiling of one-way cells does not hold the zone under it.
             Case{{"######", "#---##", "#...##", "#...##", "#...##", "#...##", "#...##", "#...##", "#...##",
                   "######"},
                  "1-4,4-9 G F; 1-4,2-4; "},
         }) {
        LevelDisp* d = displayOf(fixture::mapOf(c.rows));
        d->lmap->initDecoFlags();
        std::string got = describe(d->parseDecoZones());
        EXPECT_EQ(got, c.want);
        lv->disposeImmediately();
        lv = nullptr;
    }
    Main::ME = nullptr;
}

TEST_F(level_LevelDisp, GroundRunsSplitWhereTheBackgroundChanges) {
    LevelDisp* d = displayOf(fixture::mapOf({"###########", "#........##", "#........##", "###########"}));
    level::LevelMap* m = d->lmap;
    m->initDecoFlags();
    for (rt::Int x = 1; x < 9; x++) {
        (*m->decoGrid)[x + 2 * m->wid] |= decoBit(DecoFlag::BgWall);
        if (x >= 5) (*m->decoGrid)[x + 2 * m->wid] |= decoBit(DecoFlag::BgWallHole);
    }
    rt::Array<level::DecoZone*>* zones = d->parseDecoZones();
    std::vector<std::pair<rt::Int, rt::Int>> ground;
    for (level::DecoZone* z : *zones)
        if (z->hasGround) ground.push_back({z->xmin, z->xmax});
    EXPECT_EQ(ground, (std::vector<std::pair<rt::Int, rt::Int>>{{1, 5}, {5, 9}}));
    bool overWalls = false;
    for (level::DecoZone* z : *zones) {
        if (z->hasGround) {
            for (rt::Int y = std::max(0, z->ymin); y < z->ymax; y++) {
                for (rt::Int x = z->xmin; x < z->xmax; x++) {
                    EXPECT_TRUE(m->hasDecoFlag(x, y, DecoFlag::Decorated)) << x << "," << y;
                }
            }
        }
        if ((z->gFlags & decoBit(DecoFlag::Collision)) != 0) overWalls = true;
    }
    EXPECT_TRUE(overWalls) << "the solid areas are zones too without the debug switch";
}

TEST_F(level_LevelDisp, FrontCornersAndTheirRuns) {
    auto* d = displayOf<TracingDisp>(fixture::mapOf({"########", "#......#", "#......#", "#......#", "########"}));
    d->lmap->initDecoFlags();
    d->renderFrontCorners();
    EXPECT_EQ(d->corners, "TL(1,1 h6 v3) TR(6,1 h6 v3) BL(1,3 h6 v3) BR(6,3 h6 v3) ");
}

TEST_F(level_LevelDisp, TheSampleBiomeGivesThePrisonItsLook) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    level::LevelMap* m = level::LevelMap::create(Data::level->resolve(u"PrisonStart"), 6, 4, 0, nullptr);
    for (rt::Int x = 0; x < 6; x++)
        for (rt::Int y = 0; y < 3; y++) m->setCell(x, y, level::ColType::Empty);
    m->biome = Data::biome->resolve(u"PrisonStart");
    m->bounds = new g2d::col::Bounds();
    m->bounds->xMin = m->bounds->yMin = 0;
    m->bounds->xMax = 6 * 24;
    m->bounds->yMax = 4 * 24;
    lv = pr::Level::create();
    lv->map = m;
    lv->scroller = lit;
    lv->slib = libs::gfx::slib::assets::Atlas::load(u"atlas/prisonStart.atlas");
    LevelDisp* d = LevelDisp::create(lv, m);

    // The prison's backdrop: a sky over the screen and a strip of hills at the bottom.
    d->renderParallaxes();
    ASSERT_EQ(d->parallaxes->length(), 2);
    auto* hills = dynamic_cast<ParallaxGroup*>((*d->parallaxes)[0]);
    auto* sky = dynamic_cast<Parallax*>((*d->parallaxes)[1]);
    ASSERT_NE(hills, nullptr) << "the last element first";
    ASSERT_NE(sky, nullptr);
    EXPECT_GT(hills->content->quads->length(), 0);
    EXPECT_DOUBLE_EQ(hills->alpha, 0.8);
    EXPECT_DOUBLE_EQ(hills->get_y(), 4 * 24 - 24);
    EXPECT_EQ(sky->numChildren(), 1);

    // A layer configuration named by its row id.
    auto* ref = json(R"({"name": "Ref", "tileName": "bgSky", "props": {}, "layer": "MainFrontWalls",
                         "fill": {"hfill": 0, "vfill": 0}})");
    d->renderParallax(ref);
    auto* refPic = static_cast<g2d::Bitmap*>((*d->parallaxes)[2]->getChildAt(0));
    EXPECT_NE(refPic->getShader<shader::DirLighted>(), nullptr);

    EXPECT_NEAR(lit->ambientLight->x, 0x55 / 255.0, 1e-9);
    g2d::QuadTileGroup* back = (*d->groupBackWalls->getTileGroups())[0];
    ASSERT_NE(back->getShader<shader::GradientMap>(), nullptr) << "the prison's colour grading";
    EXPECT_NE(back->getShader<shader::GradientMap>()->texture__, nullptr);
    EXPECT_NE(back->getShader<shader::DefLighted>(), nullptr);
    EXPECT_NE((*d->groupFrontWalls->getTileGroups())[0]->getShader<shader::DirLighted>(), nullptr);
    EXPECT_NE(d->sbLevelPropsFront->getShader<shader::DirLighted>(), nullptr);
    EXPECT_NE(d->camFog, nullptr);
    EXPECT_DOUBLE_EQ(d->smokeShader->alpha__, 0.5);

    light::PointLight* torch = d->addDecoLight(u"Torch", -1, 50, 50);
    EXPECT_GE(torch->range, 100) << "the biome's own torch range";
    EXPECT_LT(torch->range, 140);
    EXPECT_EQ(d->animatedLights->length(), 1);
    light::PointLight* candle = d->addDecoLight(u"Candle", -1, 50, 50);
    EXPECT_EQ(candle->visibilityGroup, 2);
    EXPECT_DOUBLE_EQ(candle->range, 48);
    auto* sc = light::Scatterer::create();
    d->applyScatterConf(sc, cdb::Row::getString(m->biome, u"scatterConf"));
    EXPECT_DOUBLE_EQ(sc->exposure, 0.03);
}

TEST_F(level_LevelDisp, ParallaxElementsOfTheLevelRow) {
    levelLib->sliceCustom(u"sky", 0, 0, 0, 0, 40, 20, 0, 0, 40, 20);
    levelLib->sliceCustom(u"hill", 0, 0, 0, 0, 30, 10, 0, 0, 30, 10);
    levelLib->sliceCustom(u"hill", 0, 1, 0, 0, 20, 10, 0, 0, 20, 10);
    level::LevelMap* m = openRoom();
    auto* d = displayOf<ParallaxDisp>(m);
    m->bounds->xMin = 0;
    m->bounds->yMin = 0;
    m->bounds->xMax = 2000;
    m->bounds->yMax = 1000;
    rt::Dyn(m->infos).setField(u"parallax", rt::Json::parse(std::string_view(R"([
        {"name": "A", "visible": true, "tileName": "sky", "props": {"angle": 90}, "scrollX": 0, "scrollY": 0,
         "position": {"levelX": 0.5, "offsetX": 10, "levelY": 0, "offsetY": 0}, "scaling": {"type": 1},
         "innerGlow": 255, "outerGlow": 65280, "fill": {"hfill": 0, "vfill": 0}},
        {"name": "B", "visible": false, "tileName": "sky", "props": {"customDepth": 13},
         "innerGlow": 255, "outerGlow": 65280, "blendMode": 2, "color": 16711680, "fill": {"hfill": 0, "vfill": 0}},
        {"name": "C", "visible": true, "tileName": "hill", "props": {}, "scrollX": 1,
         "fill": {"hfill": 0, "vfill": 1, "densityY": 1}},
        {"name": "D", "visible": true, "tileName": "hill", "props": {}, "scrollX": 1, "scrollY": 1,
         "fill": {"hfill": 2, "vfill": 0, "fromX": 0.25, "toX": 0.5, "minSpaceX": 5, "maxSpaceX": 10}}
    ])")));
    d->span = new g2d::col::Bounds();
    d->span->xMin = 100;
    d->span->xMax = 500;
    d->span->yMin = 0;
    d->span->yMax = 300;
    d->renderParallaxes();
    EXPECT_EQ(d->made, "D(g) C(g) A(p) ") << "the last element first; hidden ones skipped";
    ASSERT_EQ(d->parallaxes->length(), 3);
    // C, a strip filled only vertically: one column of quads down the level.
    auto* column = dynamic_cast<ParallaxGroup*>((*d->parallaxes)[1]);
    ASSERT_NE(column, nullptr);
    auto* cq = column->content->quads;
    rt::Int rec = g2d::_QuadTileGroup::QuadTileLayerContent::RECORD;
    ASSERT_GT(cq->length() / rec, 10);
    for (rt::Int i = rec; i < cq->length(); i += rec) {
        EXPECT_DOUBLE_EQ((*cq)[i], (*cq)[0]);
        EXPECT_GT((*cq)[i + 1], (*cq)[i + 1 - rec]);
    }

    Parallax* a = d->lastP;
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->get_x(), 210) << "half of the span's width plus the offset";
    EXPECT_NEAR(a->get_rotation(), 1.5707963142, 1e-9);
    EXPECT_EQ(lit->getChildLayer(a), Const::DP_BACKGROUND);
    EXPECT_EQ(a->limitBounds, d->span);
    auto* pic = static_cast<g2d::Bitmap*>(a->getChildAt(0));
    EXPECT_DOUBLE_EQ(pic->get_scaleX() * 40, Viewport::get_NATIVE_WIDTH()) << "scroll 0: the width of the screen";
    EXPECT_EQ(d->parallaxGlowShaders->length(), 1);

    // By name, even when hidden; the same glow colours share the shader.
    d->renderParallax(nullptr, u"B");
    EXPECT_EQ(d->made, "D(g) C(g) A(p) B(p) ");
    EXPECT_EQ(d->parallaxGlowShaders->length(), 1);
    auto* bPic = static_cast<g2d::Bitmap*>(d->lastP->getChildAt(0));
    EXPECT_EQ(bPic->getShader<shader::GlowKey>(), pic->getShader<shader::GlowKey>());
    EXPECT_EQ(bPic->blendMode, g2d::BlendMode::Add);
    EXPECT_DOUBLE_EQ(bPic->color->x, 1);
    EXPECT_DOUBLE_EQ(bPic->color->y, 0);
    EXPECT_EQ(lit->getChildLayer(d->lastP), Const::DP_ROOM_SMOKE);
    EXPECT_EQ((*d->groupBackWallProps->getTileGroups())[0]->getShader<shader::GlowKey>(), pic->getShader<shader::GlowKey>())
        << "the back-wall props glow in the same colours";

    // Scroll factor 1: the picture spans the level.
    auto* wide = json(R"({"name": "W", "tileName": "sky", "props": {}, "scrollX": 1, "scrollY": 1,
                          "scaling": {"type": 1, "scaleX": 2}, "fill": {"hfill": 0, "vfill": 0}})");
    d->renderParallax(wide);
    EXPECT_DOUBLE_EQ(static_cast<g2d::Bitmap*>(d->lastP->getChildAt(0))->get_scaleX() * 40, 2 * 2000)
        << "the level's width, then the element's own factor";

    // The strips: D lays random tiles from a quarter to half of the level.
    d->renderParallax(nullptr, u"D");
    ParallaxGroup* dg = d->lastG;
    ASSERT_NE(dg, nullptr);
    auto* q = dg->content->quads;
    ASSERT_GT(q->length(), 0);
    EXPECT_DOUBLE_EQ((*q)[0], 500) << "starts a quarter into the level";

    d->renderParallax(nullptr, u"nobody");
    EXPECT_EQ(d->made, "D(g) C(g) A(p) B(p) W(p) D(g) ") << "an unknown name makes nothing";

    try {
        d->renderParallax(json(R"({"name": "Lost", "tileName": "nowhere", "props": {}})"));
        ADD_FAILURE() << "a missing picture must stop the render";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"Parallax layer \"Lost\": No tile or group of name \"nowhere\" found.");
    }

    d->clear();
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(dg->parent, nullptr);
    EXPECT_EQ(d->parallaxes->length(), 0);
}

TEST_F(level_LevelDisp, CameraFogTintsThePicture) {
    auto redness = [&](const char* biome) {
        LevelDisp* d = displayOf(openRoom(), biome);
        d->postUpdate();
        gcore::Pixels* p = shot();
        int sum = 0;
        for (int y = 0; y < 64; y += 4)
            for (int x = 0; x < 64; x += 4) sum += px(p, x, y).r;
        lv->disposeImmediately();
        lv = nullptr;
        return sum;
    };
    int plain = redness(R"({"id": "B"})");
    int fogged = redness(R"({"id": "B", "camEffects": {"camFogTopColor": 16711680, "camFogTopAlpha": 1,
                                                       "camFogBotColor": 16711680, "camFogBotAlpha": 1}})");
    EXPECT_EQ(plain, 0) << "an empty level under no fog is black";
    EXPECT_GT(fogged, 16 * 16 * 20) << "the red fog is added over the whole view";
}

TEST_F(level_LevelDisp, PlacedTilesShowInTheLitPicture) {
    LevelDisp* d = displayOf(openRoom());
    d->lmap->initDecoFlags();
    d->addTile(d->groupMainProps, u"torch", 1, 1);
    // A parallax batch element in the background, drawn where its layer projects it.
    ParallaxBatch* batch = d->createParallaxBatch((*levelLib->pages)[0], Const::DP_BACKGROUND);
    EXPECT_EQ(d->parallaxes->get(0), static_cast<g2d::Object*>(batch));
    ParallaxLayer* layer = batch->createLayer(0);
    layer->alloc(levelLib->getTile(u"wide"))->setPosition(2, 50);
    gcore::Pixels* p = shot();
    gltest::Rgba back = px(p, 10, 55);
    EXPECT_GT(back.r, 100) << "the level library's red element";
    EXPECT_LT(back.g, 40);
    EXPECT_EQ(layer->first->next, nullptr) << "the layer's list is cut again after the draw";
    gltest::Rgba in = px(p, 30, 30);
    gltest::Rgba out = px(p, 10, 10);
    EXPECT_GT(in.g, 100) << "the common library's green tile at cell (1, 1)";
    EXPECT_LT(in.r, 40);
    EXPECT_LT(out.g, 40) << "nothing drawn outside it";
}

}  // namespace
