#include "level/LevelDisp.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "Parallax.h"
#include "ParallaxBatch.h"
#include "ParallaxGroup.h"
#include "g2d/Bitmap.h"
#include "g2d/BlendMode.h"
#include "g2d/Drawable.h"
#include "g2d/Graphics.h"
#include "g2d/QuadTileGroup.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "level/AnimatedLight.h"
#include "level/DecoFlag.h"
#include "level/DecoZone.h"
#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/Room.h"
#include "libs/Rand.h"
#include "libs/RandDeck.h"
#include "libs/gfx/StaticGeometryGroup.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Bresenham.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "libs/tilemap/Polygon.h"
#include "light/LightedLayers.h"
#include "light/PointLight.h"
#include "light/Scatterer.h"
#include "light/Visibility.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "shader/CamFog.h"
#include "shader/DefLighted.h"
#include "shader/DirLight.h"
#include "shader/DirLighted.h"
#include "shader/Foggy.h"
#include "shader/GlowData.h"
#include "shader/GlowKey.h"
#include "shader/GradientMap.h"
#include "shader/PointLight.h"
#include "shader/ReflectIgnored.h"
#include "tool/LogUtils.h"
#include "ui/Console.h"

namespace level {

namespace {

using libs::gfx::StaticGeometryGroup;

constexpr rt::Int GRID = 24;

// The single page of a library, for the drawables that take one texture.
g2d::Tile* singlePage(libs::gfx::slib::SpriteLib* lib) {
    if (lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    return (*lib->pages)[0];
}

// A colour 0xRRGGBB as (R, G, B) / 255 with alpha 1.
g3d::Vector* colorVector(rt::Int c) {
    return new g3d::Vector(((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 1);
}

rt::Int intOr(const rt::Dyn& v, rt::Int def) { return v.isNull() ? def : v.asInt(); }
rt::Float floatOr(const rt::Dyn& v, rt::Float def) { return v.isNull() ? def : v.asFloat(); }

// One channel of a colour in 0..1 as a byte, rounding as the effects' colours do.
rt::Int channelByte(rt::Float v) {
    if (v < 0) return 0;
    if (v > 1) return 255;
    return static_cast<rt::Int>(v * 255 + 0.499);
}

// The cloud texture of the fog shaders, shared through the resource cache.
g3d::mat::Texture* cloudTexture() {
    g3d::mat::Texture* t = gcore::Res::load(u"rgbCloud.ktx")->toTexture();
    t->set_wrap(g3d::mat::Wrap::Repeat);
    return t;
}

// The glow entries of a biome row.
rt::Array<shader::GlowData*>* glowDataOf(rt::DynRecord* biome) {
    auto* out = new rt::Array<shader::GlowData*>();
    if (!biome) return out;
    rt::Dyn list = rt::Dyn(biome).field(u"glowData");
    if (list.isNull()) return out;
    for (const rt::Dyn& e : *list.asArray()) {
        auto* g = new shader::GlowData();
        if (!e.field(u"glowKey").isNull()) g->key = e.field(u"glowKey").asInt();
        g->inner = intOr(e.field(u"glowInner"), 0);
        if (!e.field(u"glowOuter").isNull()) g->outer = e.field(u"glowOuter").asInt();
        if (!e.field(u"animationSpeed").isNull()) g->animationSpeed = e.field(u"animationSpeed").asFloat();
        if (!e.field(u"animationIntensity").isNull())
            g->animationIntensity = e.field(u"animationIntensity").asFloat();
        out->push(g);
    }
    return out;
}

// Adds one glow entry of inner colour `inner` to the glow-key shader already on a drawable, or
// to a new one made by `attach`.
void appendGlow(shader::GlowKey* existing, const rt::Fn<void(shader::GlowKey*)>& attach, rt::Int inner) {
    shader::GlowKey* s = existing;
    rt::Array<shader::GlowData*>* list;
    if (s) {
        list = s->getGlowDatas();
    } else {
        s = new shader::GlowKey();
        attach(s);
        list = new rt::Array<shader::GlowData*>();
    }
    auto* g = new shader::GlowData();
    g->inner = inner;
    list->push(g);
    s->setGlowDatas(list);
}

}  // namespace

// -- life cycle --

LevelDisp* LevelDisp::construct(pr::Level* level, LevelMap* lmap) {
    oneWayLightWallOffset = 0.25;
    rendered = false;
    Process::construct(level);
    this->lmap = lmap;
    this->level = level;
    parallaxes = new rt::Array<g2d::Object*>();
    decoZones = new rt::Array<DecoZone*>();
    lights = new rt::Array<light::PointLight*>();
    animatedLights = new rt::Array<AnimatedLight*>();
    customDecos = new rt::Array<LoreDecoView*>();
    rng = new libs::Rand(level->map->seed);
    useStonePlatform = level->slib->lookupGroup(u"stonePlatform") != nullptr;
    if (!level->isSubLevel && !level->isSecret)
        Assets::replaceLevelCommonAtlas(intOr(rt::Dyn(lmap->biome).field(u"commonAtlas"), 0));
    initGroups();
    loadRenderConf(nullptr);

    // The foreground walls glow in the level's dark violet where their pictures carry the key.
    shader::GlowKey* frontGlow = nullptr;
    for (g2d::QuadTileGroup* tg : *groupFrontWallProps->getTileGroups())
        if (!frontGlow) frontGlow = tg->getShader<shader::GlowKey>();
    appendGlow(frontGlow, [this](shader::GlowKey* s) { groupFrontWallProps->addShader(s); }, 0x19062C);
    appendGlow(sbLevelPropsFront->getShader<shader::GlowKey>(),
               [this](shader::GlowKey* s) { sbLevelPropsFront->addShader(s); }, 0x19062C);

    addGroupToScroller(groupBackWalls, Const::DP_ROOM_WALLS);
    addGroupToScroller(groupBackWallProps, Const::DP_ROOM_WALLS);
    addGroupToScroller(groupBackWallProps2, Const::DP_ROOM_WALLS_FX);
    addGroupToScroller(groupBackProps, Const::DP_ROOM_BACK_DECO);
    addGroupToScroller(groupMainProps, Const::DP_ROOM_BACK_DECO);
    addGroupToScroller(groupGameplayProps, Const::DP_ROOM_BACK);
    addGroupToScroller(groupBgFilterProps, Const::DP_ROOM_BACK);
    addGroupToScroller(groupFrontWalls, Const::DP_FOREGROUND);
    addGroupToScroller(groupFrontWallProps, Const::DP_FOREGROUND);
    level->scroller->addChildAt(tgSmoke, Const::DP_ROOM_SMOKE);
    level->scroller->addChildAt(sbAddProps, Const::DP_ROOM_BACK_FX);
    level->scroller->addChildAt(sbLevelPropsFront, Const::DP_FOREGROUND);

    parallaxGlowShaders = new rt::Array<shader::GlowKey*>();
    cullingBounds = new g2d::col::Bounds();
    clear();
    return this;
}

void LevelDisp::postUpdate() {
    for (rt::Int i = 0; i < animatedLights->length(); i++) {
        AnimatedLight* a = (*animatedLights)[i];
        a->light->shader->intensity__ =
            a->intensity + 0.16 + 0.05 * (std::cos(ftime * 0.05 + i) + 1) + 0.06 * rt::Random::float01();
    }
    if (camFogShader) camFogShader->cameraPos__->set(level->viewport->x, level->viewport->y, 0, 1);
    updateLoreDecos();
}

void LevelDisp::onDispose() {
    for (StaticGeometryGroup* g : *allGroups()) g->dispose();
    tgSmoke->remove();
    sbAddProps->remove();
    sbLevelPropsFront->remove();
    for (g2d::Object* p : *parallaxes) p->remove();
    for (light::PointLight* l : *lights) l->remove();
}

// -- building --

void LevelDisp::initGroups() {
    auto* libs = new rt::Array<libs::gfx::slib::SpriteLib*>();
    libs->push(level->slib);
    libs->push(Assets::common);
    groupBackWalls = new StaticGeometryGroup(libs);
    groupBackWallProps = new StaticGeometryGroup(libs);
    groupBackWallProps2 = new StaticGeometryGroup(libs);
    groupBackProps = new StaticGeometryGroup(libs);
    groupMainProps = new StaticGeometryGroup(libs);
    groupMainPropsTop = new StaticGeometryGroup(libs);
    groupGameplayProps = new StaticGeometryGroup(libs);
    groupBgFilterProps = new StaticGeometryGroup(libs);
    groupFrontWalls = new StaticGeometryGroup(libs);
    groupFrontWallProps = new StaticGeometryGroup(libs);

    tgSmoke = g2d::QuadTileGroup::create(singlePage(Assets::common));

    sbAddProps = libs::gfx::slib::HSpriteBatch::create(singlePage(Assets::fx));
    sbAddProps->color->set(1, 1, 1, 1);
    sbAddProps->hasRotationScale = true;
    sbAddProps->syncOnlyIfVisible = true;
    sbAddProps->blendMode = g2d::BlendMode::Add;
    sbAddProps->addShader(new shader::ReflectIgnored());

    sbLevelPropsFront = libs::gfx::slib::HSpriteBatch::create(singlePage(level->slib));
    sbLevelPropsFront->color->set(1, 1, 1, 1);
    sbLevelPropsFront->hasRotationScale = true;
    sbLevelPropsFront->syncOnlyIfVisible = true;
    sbLevelPropsFront->blendMode = g2d::BlendMode::None;

    rt::Array<shader::GlowData*>* glow = glowDataOf(lmap->biome);
    if (glow->length() > 0) addLevelAssetsGlow(glow);
}

void LevelDisp::clear() {
    rendered = false;
    for (StaticGeometryGroup* g : *allGroups()) g->clear();
    tgSmoke->clear();
    if (level->scroller->lightVisibility) level->scroller->lightVisibility->clear();
    for (libs::gfx::slib::HSpriteBatch* b : {sbAddProps, sbLevelPropsFront}) {
        while (b->numChildren() > 0) b->getChildAt(b->numChildren() - 1)->remove();
        // The batch's elements are its content too: a new render would otherwise draw the
        // effect sprites of the previous one as well.
        for (g2d::BatchElement* e = b->first; e;) {
            g2d::BatchElement* next = e->next;
            e->remove();
            e = next;
        }
    }
    for (g2d::Object* p : *parallaxes) p->remove();
    for (light::PointLight* l : *lights) l->remove();
    lights = new rt::Array<light::PointLight*>();
    animatedLights = new rt::Array<AnimatedLight*>();
    customDecos = new rt::Array<LoreDecoView*>();
    parallaxes = new rt::Array<g2d::Object*>();
    decoZones = new rt::Array<DecoZone*>();
}

void LevelDisp::render() {
    if (rendered) throw rt::Error(u"Render called twice without a clear()");
    rendered = true;
    Boot::tryRender();
    lmap->initDecoFlags();
    rt::Dyn flagsProps = rt::Dyn(lmap->infos).field(u"flagsProps");
    if ((intOr(flagsProps.field(u"genFlags"), 0) & 1) != 0) {
        Boot::tryRender();
        renderRoofs();
        Boot::tryRender();
        renderWallTransitions();
    }
    Boot::tryRender();
    renderFloorStamps();
    for (Room* room : *lmap->rooms) {
        decorateRoom(room);
        Boot::tryRender();
    }
    Boot::tryRender();
    decorateLevel();
    Boot::tryRender();
    decoZones = parseDecoZones();
    Boot::tryRender();
    renderFrontWalls();
    Boot::tryRender();
    renderSlopes();
    Boot::tryRender();
    renderFrontCorners();
    for (rt::Int i = 0; i < decoZones->length(); i++) {
        DecoZone* zone = (*decoZones)[i];
        decorateZone(zone);
        DecoZone::updateFlags(zone, lmap);
        if ((zone->gFlags & (decoBit(DecoFlag::Collision) | decoBit(DecoFlag::Invisible))) == 0) addJunk(zone);
        if (i % 20 == 0) Boot::tryRender();
    }
    Boot::tryRender();
    renderBackWalls();
    Boot::tryRender();
    renderFrontVegetation();
    Boot::tryRender();
    renderGroundSmoke();
    Boot::tryRender();
    renderWaterPools();
    Boot::tryRender();
    addCliffLights();
    Boot::tryRender();
    renderFakeBlackWalls();
    Boot::tryRender();
    renderStructures();
    Boot::tryRender();
    createLightWalls();
    Boot::tryRender();
    initDecoEntities();
    Boot::tryRender();
    addGroupToScroller(groupMainPropsTop, Const::DP_ROOM_BACK_DECO);
    Boot::tryRender();
}

// -- options --

void LevelDisp::onApplyOptions() {
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The level display needs the root process's options");
    Options* o = Main::ME->options;
    if (o->backgroundDarkenerShow && o->backgroundDarkenerAlpha > 0) {
        groupBgFilterProps->setVisibility(true);
        groupBgFilterProps->setAlpha(o->backgroundDarkenerAlpha);
    } else {
        groupBgFilterProps->setVisibility(false);
    }
}

// -- per frame --

void LevelDisp::updateLoreDecos() {
    rt::Float x = level->viewport->x;
    rt::Float y = level->viewport->y;
    rt::Int hw = level->viewport->wid >> 1;
    rt::Int hh = level->viewport->hei >> 1;
    for (LoreDecoView* d : *customDecos) {
        g2d::Object* s = d->loreSprite();
        if (!s) continue;
        s->getBounds(s->parent, cullingBounds);
        bool v = cullingBounds->xMin <= x + hw + 100 && cullingBounds->xMax >= x - hw - 100 &&
                 cullingBounds->yMin <= y + hh + 100 && cullingBounds->yMax >= y - hh - 100;
        if (s->visible != v) {
            s->set_visible(v);
            if (s->parent) s->parent->contentChanged(s);
        }
    }
}

// -- layers --

void LevelDisp::addLevelAssetsGlow(rt::Array<shader::GlowData*>* glowData) {
    auto* s = new shader::GlowKey(glowData);
    for (StaticGeometryGroup* g : *allGroups()) g->addShader(s);
    sbLevelPropsFront->addShader(s);
}

void LevelDisp::addGroupToScroller(StaticGeometryGroup* group, rt::Int layer) {
    for (g2d::QuadTileGroup* tg : *group->getTileGroups()) level->scroller->addChildAt(tg, layer);
}

void LevelDisp::moveGroupInScroller(StaticGeometryGroup* group, ScrollerMovementDirection direction) {
    for (g2d::QuadTileGroup* tg : *group->getTileGroups()) {
        if (direction == ScrollerMovementDirection::Over)
            level->scroller->over(tg);
        else
            level->scroller->under(tg);
    }
    level->scroller->needRebuildDepthMap = true;
}

void LevelDisp::addFrontProps() { addGroupToScroller(groupMainPropsTop, Const::DP_ROOM_BACK_DECO); }

rt::Int LevelDisp::getDepthFromInfos(rt::DynRecord* infos) {
    rt::Dyn depth = rt::Dyn(infos).field(u"props").field(u"customDepth");
    if (depth.isNull()) return Const::DP_BACKGROUND;
    if (depth.kind() != rt::Dyn::Kind::Int) return 0;
    rt::Int k = depth.asInt();
    return (k >= 0 && k <= Const::DP_MAX) ? k : 0;
}

rt::Array<StaticGeometryGroup*>* LevelDisp::allGroups() {
    auto* a = new rt::Array<StaticGeometryGroup*>();
    for (StaticGeometryGroup* g : {groupBackWalls, groupBackWallProps, groupBackWallProps2, groupBackProps,
                                   groupMainProps, groupMainPropsTop, groupGameplayProps, groupBgFilterProps,
                                   groupFrontWalls, groupFrontWallProps})
        a->push(g);
    return a;
}

// -- render configuration --

void LevelDisp::loadRenderConf(rt::DynRecord* conf) {
    if (!conf) conf = lmap->biome;
    rt::Dyn c(conf);
    light::LightedLayers* sc = level->scroller;

    rt::Int ambient = intOr(c.field(u"ambient"), 0);
    rt::Float scale = floatOr(c.field(u"ambientScale"), 1.0);
    g3d::Vector* a = colorVector(ambient);
    sc->ambientLight = new g3d::Vector(a->x * scale, a->y * scale, a->z * scale, 1);
    sc->fogColor = colorVector(intOr(c.field(u"fog"), 0));
    sc->shadowColor = colorVector(intOr(c.field(u"celShadow"), 0));
    cloudColor = colorVector(intOr(c.field(u"cloud"), 0xFFFFFF));
    sc->fogFactor = floatOr(c.field(u"fogScale"), 0);
    smokeColor = colorVector(intOr(c.field(u"smoke"), 0));
    tgSmoke->color->set(smokeColor->x, smokeColor->y, smokeColor->z, 1);

    for (StaticGeometryGroup* g : {groupBackWalls, groupBackWallProps, groupBackWallProps2})
        applyGroupLayerConf(g, u"MainBackWalls");
    applyGroupLayerConf(groupBackProps, u"MainBackProps");
    for (StaticGeometryGroup* g : {groupMainProps, groupGameplayProps, groupBgFilterProps, groupMainPropsTop})
        applyGroupLayerConf(g, u"MainProps");
    for (StaticGeometryGroup* g : {groupFrontWalls, groupFrontWallProps}) applyGroupLayerConf(g, u"MainFrontWalls");
    applyLayerConf(sbLevelPropsFront, u"MainFrontWalls");

    sc->depthScale = 110.0;

    if (smokeShader) tgSmoke->removeShader(smokeShader);
    smokeShader = new shader::Foggy(cloudTexture());
    tgSmoke->addShader(smokeShader);
    rt::Dyn ss = c.field(u"smokeShader");
    if (!ss.isNull()) {
        if (!ss.field(u"mode").isNull()) {
            smokeShader->mode__ = ss.field(u"mode").asInt();
            smokeShader->constModified = true;
        }
        if (!ss.field(u"alpha").isNull()) smokeShader->alpha__ = ss.field(u"alpha").asFloat();
        if (!ss.field(u"contrib").isNull()) smokeShader->contrib__ = ss.field(u"contrib").asFloat();
        if (!ss.field(u"power").isNull()) smokeShader->power__ = ss.field(u"power").asFloat();
        if (!ss.field(u"scale").isNull()) smokeShader->scale__ = ss.field(u"scale").asFloat();
        if (!ss.field(u"speed").isNull()) smokeShader->speed__ = ss.field(u"speed").asFloat();
    }
    bool nofx = ui::Console::hasFlag(u"nofx");
    if (nofx) smokeShader->alpha__ = 0;

    biomeFxColor = (channelByte(smokeColor->x * 0.33) << 16) | (channelByte(smokeColor->y * 0.33) << 8) |
                   channelByte(smokeColor->z * 0.33);
    if (!nofx) loadCamFog(conf);
}

void LevelDisp::loadCamFog(rt::DynRecord* conf) {
    if (camFog) camFog->remove();
    camFog = nullptr;
    camFogShader = nullptr;
    rt::Int top = biomeFxColor;
    rt::Int bot = biomeFxColor;
    rt::Float topAlpha = 0;
    rt::Float botAlpha = 0;
    rt::Dyn fx = rt::Dyn(conf).field(u"camEffects");
    if (!fx.isNull()) {
        top = intOr(fx.field(u"camFogTopColor"), top);
        topAlpha = floatOr(fx.field(u"camFogTopAlpha"), topAlpha);
        bot = intOr(fx.field(u"camFogBotColor"), bot);
        botAlpha = floatOr(fx.field(u"camFogBotAlpha"), botAlpha);
    }
    if (topAlpha <= 0 && botAlpha <= 0) return;
    camFog = g2d::Graphics::create();
    camFog->beginFill(0xFFFFFF, 1);
    camFog->drawRect(0, 0, lmap->wid * GRID, lmap->hei * GRID);
    camFog->endFill();
    camFog->blendMode = g2d::BlendMode::Add;
    level->scroller->addChildAt(camFog, Const::DP_FOREGROUND_FX);
    camFogShader = new shader::CamFog(cloudTexture());
    camFogShader->topColor__->set(((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0, (top & 255) / 255.0,
                                  topAlpha);
    camFogShader->botColor__->set(((bot >> 16) & 255) / 255.0, ((bot >> 8) & 255) / 255.0, (bot & 255) / 255.0,
                                  botAlpha);
    camFog->addShader(camFogShader);
}

rt::DynRecord* LevelDisp::getLayerConf(const rt::String& name) {
    rt::Dyn layers = rt::Dyn(lmap->biome).field(u"layers");
    if (layers.isNull()) return nullptr;
    for (const rt::Dyn& l : *layers.asArray())
        if (!l.field(u"layer").isNull() && l.field(u"layer").asString() == name) return l.asRecord();
    return nullptr;
}

void LevelDisp::applyLayerConf(g2d::Drawable* drawable, const rt::String& layerName, bool skipDeferredLight,
                               rt::Float gradientRatio) {
    rt::DynRecord* conf = getLayerConf(layerName);
    if (!conf) return;
    rt::Dyn c(conf);
    removeShaderIfExists<shader::DirLighted>(drawable);
    removeShaderIfExists<shader::DefLighted>(drawable);
    removeShaderIfExists<shader::DirLight>(drawable);
    rt::Int lightType = intOr(c.field(u"lightType"), 0);
    if (lightType == 2) {
        auto* s = new shader::DirLighted();
        s->setPriority(25);
        drawable->addShader(s);
    } else if (lightType == 1 && !skipDeferredLight) {
        auto* s = new shader::DefLighted(floatOr(c.field(u"lightDepth"), 0));
        s->setPriority(20);
        drawable->addShader(s);
        drawable->blendMode = g2d::BlendMode::None;
    }
    removeShaderIfExists<shader::GradientMap>(drawable);
    rt::Dyn gradient = c.field(u"gradientName");
    if (!gradient.isNull()) {
        g3d::mat::Texture* t = gcore::Res::load(u"gradients/" + gradient.asString() + u".png")->toTexture();
        auto* s = new shader::GradientMap(t, floatOr(c.field(u"gradientScale"), 1.0), gradientRatio);
        s->setPriority(3);
        drawable->addShader(s);
    }
}

void LevelDisp::applyGroupLayerConf(StaticGeometryGroup* group, const rt::String& layerName) {
    for (g2d::QuadTileGroup* tg : *group->getTileGroups()) applyLayerConf(tg, layerName);
}

void LevelDisp::applyLightConf(light::PointLight* light, const rt::String& confId, std::optional<rt::Float>) {
    rt::Dyn row(Data::lightConf->resolve(confId));
    light->needUpdate = true;
    light->setColor(intOr(row.field(u"color"), 0));
    light->shader->intensity__ = readConfNumber(row.field(u"intensity"));
    light->shader->decayStart__ = readConfNumber(row.field(u"decayStart"));
    light->shader->decayPower__ = readConfNumber(row.field(u"decayPower"));
    auto setRadius = [light](rt::Float radius) {
        if (radius > light->maxRange) {
            light->needUpdate = true;
            light->maxRange = radius;
        }
        light->set_range(radius);
    };
    setRadius(readConfNumber(row.field(u"radius")));
    light->depth = readConfNumber(row.field(u"depth"));
    if (!row.field(u"disableWallShadows").isNull() && row.field(u"disableWallShadows").asBool())
        light->visibilityGroup = 2;
    for (rt::Int i = 0; i < animatedLights->length(); i++)
        if ((*animatedLights)[i]->light == light) {
            animatedLights->removeAt(i);
            break;
        }
    rt::Dyn overrides = rt::Dyn(lmap->biome).field(u"lightColors");
    if (!overrides.isNull())
        for (const rt::Dyn& o : *overrides.asArray()) {
            if (o.field(u"conf").isNull() || o.field(u"conf").asString() != confId) continue;
            light->needUpdate = true;
            light->setColor(intOr(o.field(u"color"), 0));
            if (!o.field(u"intensity").isNull()) light->shader->intensity__ = readConfNumber(o.field(u"intensity"));
            if (!o.field(u"decayStart").isNull()) light->shader->decayStart__ = readConfNumber(o.field(u"decayStart"));
            if (!o.field(u"decayPower").isNull()) light->shader->decayPower__ = readConfNumber(o.field(u"decayPower"));
            if (!o.field(u"radius").isNull()) setRadius(readConfNumber(o.field(u"radius")));
            if (!o.field(u"depth").isNull()) light->depth = readConfNumber(o.field(u"depth"));
            break;
        }
    if (!row.field(u"animated").isNull() && row.field(u"animated").asBool())
        animatedLights->push(new AnimatedLight(light));
}

void LevelDisp::applyScatterConf(light::Scatterer* scatterer, const rt::String& id) {
    rt::Dyn row(Data::scatterConf->resolve(id));
    scatterer->exposure = floatOr(row.field(u"exposure"), 0);
    scatterer->decay = floatOr(row.field(u"decay"), 0);
    scatterer->density = floatOr(row.field(u"density"), 0);
    scatterer->weight = floatOr(row.field(u"weight"), 0);
}

void LevelDisp::reloadRenderConf() {
    loadRenderConf(nullptr);
    if (layerConfs)
        for (const auto& e : *layerConfs) applyLayerConf(e.key, e.value);
    if (lightConfs)
        for (const auto& e : *lightConfs) applyLightConf(e.key, e.value);
    if (scatterConfs)
        for (const auto& e : *scatterConfs) applyScatterConf(e.key, e.value);
}

void LevelDisp::initCloudShader() { cloudShader = new shader::Foggy(cloudTexture()); }

void LevelDisp::createLightWalls() {
    light::Visibility* vis = level->scroller->lightVisibility;
    for (libs::tilemap::Polygon* poly : *lmap->getCollisionPolygons()) {
        rt::Int n = poly->vertices->length();
        for (rt::Int i = 0; i < n; i++) {
            libs::tilemap::Vertex* a = (*poly->vertices)[i];
            libs::tilemap::Vertex* b = (*poly->vertices)[(i + 1) % n];
            vis->addStaticWall(a->x * GRID, a->y * GRID, b->x * GRID, b->y * GRID, -1);
        }
    }
    bool opaque = !rt::Dyn(lmap->biome).field(u"oneWayOpaque").isNull() &&
                  rt::Dyn(lmap->biome).field(u"oneWayOpaque").asBool();
    for (rt::Int cy = 0; cy < lmap->hei; cy++)
        for (rt::Int cx = 0; cx < lmap->wid; cx++) {
            rt::Int c = lmap->getColl(cx, cy);
            if ((c & 0x8) == 0 || (c & 0x20) != 0) continue;
            bool belowInside = cy + 1 < lmap->hei;
            bool belowSolid = !belowInside || (lmap->getColl(cx, cy + 1) & 1) != 0;
            bool overEmpty = belowInside && (lmap->getColl(cx, cy + 1) & 1) == 0;
            bool underSlope = belowSolid && cy > 0 && (lmap->getColl(cx, cy - 1) & 0x200) != 0;
            if (!overEmpty && !underSlope) continue;
            rt::Float y = (cy + oneWayLightWallOffset) * GRID;
            if (opaque) {
                vis->addStaticWall(cx * GRID, y, cx * GRID + GRID, y, -3);
                continue;
            }
            for (rt::Int k = 0; k < 3; k++) {
                rt::Float j1 = rng->range(0, 1, true) / 15;
                rt::Float j2 = rng->range(0, 1, true) / 15;
                rt::Float from = cx + k / 3.0 + j1;
                rt::Float to = cx + k / 3.0 + 1 / 6.0 + j2;
                vis->addStaticWall(from * GRID, y, to * GRID, y, -3);
            }
        }
}

rt::Float LevelDisp::readConfNumber(const rt::Dyn& value) {
    switch (value.kind()) {
        case rt::Dyn::Kind::Null:
            return 0;
        case rt::Dyn::Kind::Int:
        case rt::Dyn::Kind::Float:
            return value.asFloat();
        case rt::Dyn::Kind::Bool:
            return value.asBool() ? 1 : 0;
        case rt::Dyn::Kind::Array: {
            rt::DynArray* a = value.asArray();
            if (a->length() == 0) return 0;
            if (a->length() == 1) {
                rt::Float v = (*a)[0].asFloat();
                if (Cdb::NO_RANDOM) return v;
                rt::Float x = v * (0.9 + 0.2 * rt::Random::float01());
                if (v == std::trunc(v)) {
                    if (v > 0) return std::trunc(x + 0.5);
                    if (v < 0) return std::trunc(x - 0.5);
                }
                return x;
            }
            rt::Float lo = (*a)[0].asFloat();
            rt::Float hi = (*a)[1].asFloat();
            return lo + (hi - lo) * rt::Random::float01();
        }
        case rt::Dyn::Kind::String: {
            rt::String s = value.asString();
            if (s.length() < 2) return 0;
            rt::Int n = 0;
            for (rt::Int i = 1; i < s.length(); i++) {
                char16_t ch = s.unitAt(i);
                rt::Int d = (ch >= u'0' && ch <= u'9')   ? ch - u'0'
                            : (ch >= u'a' && ch <= u'f') ? ch - u'a' + 10
                            : (ch >= u'A' && ch <= u'F') ? ch - u'A' + 10
                                                         : -1;
                if (d < 0 || i > 8) return 0;
                n = static_cast<rt::Int>((static_cast<uint32_t>(n) << 4) | static_cast<uint32_t>(d));
            }
            return n;
        }
        default:
            return 0;
    }
}

// -- placement --

rt::Fn<rt::Int(rt::Int)> LevelDisp::rngRandom() {
    libs::Rand* r = rng;
    return [r](rt::Int n) { return r->random(n); };
}

rt::Int LevelDisp::decoAt(rt::Int cx, rt::Int cy) const { return lmap->getDecoWord(cx, cy); }

void LevelDisp::addDecoBits(rt::Int cx, rt::Int cy, rt::Int bits) {
    // A column outside the map would wrap onto the other side of the grid (an examinable spot
    // near the right edge reserves 3 columns beyond it): such cells are left alone. Rows below
    // the map grow the grid.
    if (cx < 0 || cx >= lmap->wid || cy < 0) return;
    rt::Int i = lmap->coordId(cx, cy);
    while (lmap->decoGrid->length() <= i) lmap->decoGrid->push(0);
    (*lmap->decoGrid)[i] |= bits;
}

g2d::Tile* LevelDisp::placePixelTile(StaticGeometryGroup* group, g2d::Tile* tile, std::optional<rt::Int> setFlags,
                                     std::optional<rt::Int> forbidFlags, std::optional<rt::Int> requireFlags,
                                     const OnArea& onArea, const rt::String& anchor, rt::Float& x, rt::Float& y) {
    if (setFlags || forbidFlags || requireFlags || onArea) {
        rt::Float x1 = x + tile->dx;
        rt::Float y1 = y + tile->dy;
        rt::Float x2 = x1 + tile->width;
        rt::Float y2 = y1 + tile->height;
        rt::Int c0 = std::max<rt::Int>(0, static_cast<rt::Int>(std::floor(x1 / GRID)));
        rt::Int c1 = std::min<rt::Int>(lmap->wid, static_cast<rt::Int>(std::ceil(x2 / GRID)));
        rt::Int r0 = std::max<rt::Int>(0, static_cast<rt::Int>(std::floor(y1 / GRID)));
        rt::Int r1 = std::min<rt::Int>(lmap->hei, static_cast<rt::Int>(std::ceil(y2 / GRID)));
        if (forbidFlags)
            for (rt::Int cy = r0; cy < r1; cy++)
                for (rt::Int cx = c0; cx < c1; cx++)
                    if ((decoAt(cx, cy) & *forbidFlags) != 0) return nullptr;
        if (requireFlags)
            for (rt::Int cy = r0; cy < r1; cy++)
                for (rt::Int cx = c0; cx < c1; cx++)
                    if ((decoAt(cx, cy) & *requireFlags) == 0) return nullptr;
        if (onArea) onArea(c0, c1, r0, r1, x1, x2, y1, y2);
        if (setFlags)
            for (rt::Int cy = r0; cy < r1; cy++)
                for (rt::Int cx = c0; cx < c1; cx++) addDecoBits(cx, cy, *setFlags);
    }
    if (anchor == u"BottomLeft") {
        y -= tile->height + tile->dy - GRID;
    } else if (anchor == u"BottomRight") {
        y -= tile->height + tile->dy - GRID;
        x -= tile->dx + tile->width;
    } else if (anchor == u"TopRight") {
        x -= tile->dx + tile->width - GRID;
        y -= tile->dy;
    } else if (anchor == u"TopLeft") {
        y -= tile->dy;
    }
    group->add(static_cast<rt::Int>(std::trunc(x)), static_cast<rt::Int>(std::trunc(y)), tile);
    return tile;
}

g2d::Tile* LevelDisp::addPixelTile(StaticGeometryGroup* group, g2d::Tile* tile, std::optional<rt::Int> setFlags,
                                   std::optional<rt::Int> forbidFlags, std::optional<rt::Int> requireFlags,
                                   OnArea onArea, const rt::String& anchor, rt::Float x, rt::Float y,
                                   bool withBgFilter) {
    rt::Float px = x;
    rt::Float py = y;
    g2d::Tile* placed = placePixelTile(group, tile, setFlags, forbidFlags, requireFlags, onArea, anchor, px, py);
    // The darkener's copy lies exactly over the tile: it starts again from the unshifted position.
    if (withBgFilter) {
        px = x;
        py = y;
        placePixelTile(groupBgFilterProps, tile, setFlags, forbidFlags, requireFlags, onArea, anchor, px, py);
    }
    return placed;
}

g2d::Tile* LevelDisp::addRandomPixelTile(StaticGeometryGroup* group, const rt::String& name, rt::Float px,
                                         rt::Float py, std::optional<rt::Int> setFlags,
                                         std::optional<rt::Int> forbidFlags, OnArea onArea, rt::Float x, rt::Float y,
                                         libs::gfx::slib::TileFlipMode flip, const rt::String& anchor,
                                         bool withBgFilter) {
    bool noBlood = (Main::ME && Main::ME->options) ? Main::ME->options->noBlood : true;
    g2d::Tile* tile = group->getTileRandom(name, px, py, rngRandom(), flip, noBlood);
    if (!tile) {
        tool::LogUtils::log(u"Tile not found: " + name, tool::Severity::ERROR);
        return nullptr;
    }
    return addPixelTile(group, tile, setFlags, forbidFlags, std::nullopt, onArea, anchor, x, y, withBgFilter);
}

g2d::Tile* LevelDisp::addTile(StaticGeometryGroup* group, const rt::String& name, rt::Int cx, rt::Int cy,
                              rt::Float dx, rt::Float dy, rt::Float px, rt::Float py, std::optional<rt::Int> setFlags,
                              std::optional<rt::Int> forbidFlags, OnArea onArea, libs::gfx::slib::TileFlipMode flip,
                              const rt::String& anchor, bool withBgFilter) {
    return addRandomPixelTile(group, name, px, py, setFlags, forbidFlags, onArea, std::trunc((cx + dx) * GRID),
                              std::trunc((cy + dy) * GRID), flip, anchor, withBgFilter);
}

g2d::Tile* LevelDisp::addTileAtFrame(StaticGeometryGroup* group, const rt::String& name, rt::Int cx, rt::Int cy,
                                     rt::Int frame, rt::Float dx, rt::Float dy, rt::Float px, rt::Float py,
                                     std::optional<rt::Int> setFlags, std::optional<rt::Int> forbidFlags,
                                     OnArea onArea, libs::gfx::slib::TileFlipMode flip, const rt::String& anchor,
                                     bool withBgFilter) {
    g2d::Tile* tile = group->getTile(name, frame, px, py, flip);
    if (!tile) return nullptr;
    return addPixelTile(group, tile, setFlags, forbidFlags, std::nullopt, onArea, anchor,
                        std::trunc((cx + dx) * GRID), std::trunc((cy + dy) * GRID), withBgFilter);
}

namespace {

// The cells of a thin grid line from (x0, y0) to (x1, y1), both ends included.
void thinLine(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, const rt::Fn<void(rt::Int, rt::Int)>& cb) {
    rt::Int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    rt::Int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    rt::Int err = dx + dy;
    for (;;) {
        cb(x0, y0);
        if (x0 == x1 && y0 == y1) return;
        rt::Int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace

g2d::Tile* LevelDisp::addRotatedTileAtFrame(StaticGeometryGroup* group, const rt::String& name, rt::Int cx,
                                            rt::Int cy, rt::Int frame, rt::Float dx, rt::Float dy, rt::Float px,
                                            rt::Float py, std::optional<rt::Int> setFlags,
                                            std::optional<rt::Int> forbidFlags, libs::gfx::slib::TileFlipMode flip,
                                            rt::Float angle, bool withBgFilter) {
    g2d::Tile* tile = group->getTile(name, frame, px, py, flip);
    if (!tile) {
        tool::LogUtils::log(u"Tile not found: " + name, tool::Severity::ERROR);
        return nullptr;
    }
    return addPixelRotatedTile(group, tile, setFlags, forbidFlags, std::nullopt, withBgFilter,
                               std::trunc((cx + dx) * GRID), std::trunc((cy + dy) * GRID), angle);
}

g2d::Tile* LevelDisp::addPixelRotatedTile(StaticGeometryGroup* group, g2d::Tile* tile,
                                          std::optional<rt::Int> setFlags, std::optional<rt::Int> forbidFlags,
                                          std::optional<rt::Int> requireFlags, bool withBgFilter, rt::Float x,
                                          rt::Float y, rt::Float angle) {
    g2d::Tile* placed = placeRotatedTile(group, tile, setFlags, forbidFlags, requireFlags, x, y, angle);
    if (withBgFilter) placeRotatedTile(groupBgFilterProps, tile, setFlags, forbidFlags, requireFlags, x, y, angle);
    return placed;
}

g2d::Tile* LevelDisp::placeRotatedTile(StaticGeometryGroup* group, g2d::Tile* tile, std::optional<rt::Int> setFlags,
                                       std::optional<rt::Int> forbidFlags, std::optional<rt::Int> requireFlags,
                                       rt::Float x, rt::Float y, rt::Float angle) {
    if (!tile) {
        tool::LogUtils::log(u"Try to add empty tile on tile group.", tool::Severity::ERROR);
        return nullptr;
    }
    if (setFlags || forbidFlags || requireFlags) {
        rt::Float c = std::cos(angle), s = std::sin(angle);
        // A corner (u, v) of the tile relative to its origin, turned, in cells.
        auto corner = [&](rt::Float u, rt::Float v, rt::Int& cxOut, rt::Int& cyOut) {
            cxOut = static_cast<rt::Int>(std::floor((x + c * u - s * v) / GRID));
            cyOut = static_cast<rt::Int>(std::floor((y + s * u + c * v) / GRID));
        };
        rt::Int ax, ay, bx, by, cx, cy, dx, dy;
        corner(tile->dx, tile->dy, ax, ay);
        corner(tile->dx + tile->width, tile->dy, bx, by);
        corner(tile->dx, tile->dy + tile->height, cx, cy);
        corner(tile->dx + tile->width, tile->dy + tile->height, dx, dy);
        rt::Array<libs::misc::Bresenham::Cell>* first = libs::misc::Bresenham::getFatLine(bx, by, dx, dy, true);
        rt::Array<libs::misc::Bresenham::Cell>* second = libs::misc::Bresenham::getFatLine(ax, ay, cx, cy, true);
        auto* cells = new rt::Array<rt::Int>();  // x, y pairs
        rt::Int n = std::min(first->length(), second->length());
        for (rt::Int i = 0; i < n; i++)
            thinLine((*first)[i].x, (*first)[i].y, (*second)[i].x, (*second)[i].y, [cells](rt::Int cx, rt::Int cy) {
                cells->push(cx);
                cells->push(cy);
            });
        for (rt::Int i = 0; forbidFlags && i < cells->length(); i += 2)
            if ((decoAt((*cells)[i], (*cells)[i + 1]) & *forbidFlags) != 0) return nullptr;
        for (rt::Int i = 0; requireFlags && i < cells->length(); i += 2)
            if ((decoAt((*cells)[i], (*cells)[i + 1]) & *requireFlags) == 0) return nullptr;
        for (rt::Int i = 0; setFlags && i < cells->length(); i += 2)
            if (lmap->isValid((*cells)[i], (*cells)[i + 1])) addDecoBits((*cells)[i], (*cells)[i + 1], *setFlags);
    }
    g2d::QuadTileGroup* tg = group->getObjectFromTile(tile);
    if (!tg) return nullptr;
    tg->content->addTransform(static_cast<rt::Int>(std::trunc(x)), static_cast<rt::Int>(std::trunc(y)), 1, 1, angle,
                              tg->curColor, tile);
    return tile;
}

void LevelDisp::hfill(StaticGeometryGroup* group, libs::RandDeck<g2d::Tile*>* deck, rt::Int cx, rt::Int cy,
                      rt::Int widthInDeziz, rt::Float fillChance) {
    auto* recorded = new rt::Array<g2d::Tile*>();  // null: a gap
    auto* widths = new rt::Array<rt::Int>();
    rt::Int used = 0;
    // An empty deck has nothing to offer: the strip stays empty.
    if (deck->size == 0) return;
    for (g2d::Tile* t = deck->peek(); used + t->width <= widthInDeziz * GRID; t = deck->peek()) {
        if (fillChance >= rng->rand()) {
            if (deck->pop() != t) throw rt::Error(u"nope");
            recorded->push(t);
        } else {
            recorded->push(nullptr);
        }
        widths->push(t->width);
        used += t->width;
    }
    rt::Int x = cx * GRID + static_cast<rt::Int>(std::trunc((widthInDeziz * GRID - used) * 0.5));
    for (rt::Int i = 0; i < recorded->length(); i++) {
        if ((*recorded)[i]) group->add(x, (cy + 1) * GRID, (*recorded)[i]);
        x += (*widths)[i];
    }
}

libs::gfx::slib::HSpriteBE* LevelDisp::addFX(const rt::String& name, rt::Float cx, rt::Float cy, rt::Float px,
                                             rt::Float py) {
    if (sbAddProps->tile->isDisposed() && Assets::fx->pages->length() == 1) sbAddProps->tile = (*Assets::fx->pages)[0];
    auto* e = new libs::gfx::slib::HSpriteBE(sbAddProps, Assets::fx, name, 0);
    e->pivot->setCenterRatio(px, py);
    e->updateTile();
    e->x = std::trunc((cx + px) * GRID);
    e->y = std::trunc((cy + py) * GRID);
    return e;
}

light::PointLight* LevelDisp::addLight(rt::Int color, rt::Float x, rt::Float y, rt::Float radius,
                                       rt::Float intensity, rt::Float decayStart, bool animated) {
    light::PointLight* l = light::PointLight::create();
    level->scroller->addChildAt(l, Const::DP_ROOM_BACK_FX);
    lights->push(l);
    l->setPosition(x, y);
    l->setColor(color);
    l->shader->intensity__ = intensity;
    rt::Float range = radius * GRID;
    if (l->maxRange < range) l->maxRange = range;
    l->set_range(range);
    l->shader->decayStart__ = decayStart;
    l->depth = 0.25;
    if (animated) animatedLights->push(new AnimatedLight(l));
    return l;
}

light::PointLight* LevelDisp::addDecoLight(const rt::String& confId, rt::Float extra, rt::Float x, rt::Float y) {
    light::PointLight* l = light::PointLight::create();
    level->scroller->addChildAt(l, Const::DP_ROOM_BACK_FX);
    l->setPosition(x, y);
    applyLightConf(l, confId, extra);
    lights->push(l);
    return l;
}

void LevelDisp::disableDecoratorAt(rt::Int cx, rt::Int cy, rt::Int w, rt::Int h, bool blockWallStamps) {
    if (w <= 0 || h <= 0) return;
    rt::Int bits = decoBit(DecoFlag::NoDeco) | (blockWallStamps ? decoBit(DecoFlag::WallStamped) : 0);
    for (rt::Int y = cy; y < cy + h; y++)
        for (rt::Int x = cx; x < cx + w; x++) addDecoBits(x, y, bits);
}

void LevelDisp::decorateRoom(Room* room) {
    auto rect = [&](Marker* m, bool noStamp = false) {
        disableDecoratorAt(room->x + m->cx, room->y + m->cy, m->width, m->height, noStamp);
    };
    for (Marker* m : *room->getMarkersOfType(u"DisableDecorator"))
        rect(m, !m->customId.isNull() && m->customId.indexOf(u"noStamp") >= 0);
    for (Marker* m : *room->getMarkersOfType(u"Examinable"))
        disableDecoratorAt(room->x + m->cx - 3, room->y + m->cy - 2, m->width + 6, m->height + 4);
    for (Marker* m : *room->getMarkersOfType(u"BreakableGround")) rect(m);
    rt::Array<Marker*>* special = room->getMarkersOfType(u"SpecialEquipment");
    if (special->length() > 0) {
        Marker* m = (*special)[0];
        if (room->rType == u"Entrance" || room->rType == u"Exit")
            disableDecoratorAt(room->x + m->cx + m->width / 2 - 5, room->y + m->cy + m->height - 5, 10, 5);
        else
            rect(m);
    }
    for (Marker* m : *room->getMarkersOfType(u"ZDoor")) rect(m);
    rt::Array<Marker*>* shrine = room->getMarkersOfType(u"EliteShrine");
    if (shrine->length() > 0) rect((*shrine)[0]);
}
namespace {

// A plain wall for the scenery: colliding, and neither invisible, roll zone nor hidden support.
bool isWallColl(rt::Int c) { return (c & 0xE1) == 1; }

}  // namespace

void LevelDisp::renderFrontCorners() {
    if (lmap->hei < 3) return;
    auto wall = [this](rt::Int x, rt::Int y) { return isWallColl(lmap->getColl(x, y)); };
    auto ladder = [this](rt::Int x, rt::Int y) { return lmap->hasDecoFlag(x, y, DecoFlag::Ladder); };
    // The wall of a corner's wall row at (x, y): a one-way only counts when it rests on
    // something (the cell on the far side, `back`, collides or lies below the map) and has no
    // slope beyond it (`beyond`).
    auto rowWall = [&](rt::Int x, rt::Int y, rt::Int backY, rt::Int beyondY) {
        if (!wall(x, y) || ladder(x, y)) return false;
        if ((lmap->getColl(x, y) & 0x8) == 0) return true;
        bool rests = backY >= lmap->hei || (lmap->getColl(x, backY) & 1) != 0;
        bool slopeBeyond = beyondY >= 0 && beyondY < lmap->hei && (lmap->getColl(x, beyondY) & 0x200) != 0;
        return rests && !slopeBeyond;
    };
    for (rt::Int cy = 1; cy <= lmap->hei - 2; cy++)
        for (rt::Int cx = 1; cx <= lmap->wid - 2; cx++) {
            if (wall(cx, cy)) continue;
            std::optional<CornerType> corner;
            if (wall(cx - 1, cy) && rowWall(cx, cy - 1, cy, cy - 2))
                corner = CornerType::TopLeft;
            else if (wall(cx + 1, cy) && rowWall(cx, cy - 1, cy, cy - 2))
                corner = CornerType::TopRight;
            else if (wall(cx - 1, cy) && wall(cx, cy + 1) && !ladder(cx, cy + 1))
                corner = CornerType::BotLeft;
            else if (wall(cx + 1, cy) && wall(cx, cy + 1) && !ladder(cx, cy + 1))
                corner = CornerType::BotRight;
            if (!corner) continue;
            rt::Int sx = (*corner == CornerType::TopLeft || *corner == CornerType::BotLeft) ? 1 : -1;
            rt::Int sy = (*corner == CornerType::TopLeft || *corner == CornerType::TopRight) ? 1 : -1;

            rt::Int hCount = 0;
            bool stone = false;
            for (rt::Int k = 1; k <= 8; k++) {
                rt::Int x = cx + k * sx;
                if (x < 0 || x >= lmap->wid) break;
                if (lmap->hasDecoFlag(x, cy - 1, DecoFlag::StonePlatform)) stone = true;
                rt::Int wy = cy - sy;
                bool rowOk = wy < 0 || wy >= lmap->hei || rowWall(x, wy, wy + 1, wy - 1);
                if (wall(x, cy) || !rowOk) break;
                hCount++;
            }
            rt::Int vCount = 0;
            for (rt::Int k = 1; k <= 8; k++) {
                rt::Int y = cy + k * sy;
                if (y < 0 || y >= lmap->hei) break;
                rt::Int sideX = cx - sx;
                bool sideOk = sideX < 0 || sideX >= lmap->wid || wall(sideX, y);
                if (wall(cx, y) || !sideOk) break;
                vCount++;
            }
            renderFrontCorner(*corner, cx, cy, std::min<rt::Int>(8, 1 + hCount), std::min<rt::Int>(8, 1 + vCount),
                              stone && useStonePlatform);
        }
}

rt::Array<DecoZone*>* LevelDisp::parseDecoZones() {
    auto* zones = new rt::Array<DecoZone*>();
    const rt::Int NoDeco = decoBit(DecoFlag::NoDeco), Decorated = decoBit(DecoFlag::Decorated),
                  Collision = decoBit(DecoFlag::Collision), Ladder = decoBit(DecoFlag::Ladder),
                  LadderTop = decoBit(DecoFlag::LadderTop), Door = decoBit(DecoFlag::Door),
                  OnGround = decoBit(DecoFlag::OnGround), OnInvisible = decoBit(DecoFlag::OnInvisible),
                  Ceiling = decoBit(DecoFlag::Ceiling), BgWall = decoBit(DecoFlag::BgWall),
                  BgWallHole = decoBit(DecoFlag::BgWallHole), Invisible = decoBit(DecoFlag::Invisible),
                  OneWay = decoBit(DecoFlag::OneWay);
    auto bgOf = [&](rt::Int w) { return (w & BgWall) != 0 && (w & BgWallHole) == 0; };
    auto invOf = [&](rt::Int w) { return (w & Invisible) != 0; };
    auto take = [&](DecoZone* z) {
        DecoZone::init(z, lmap);
        zones->push(z);
        for (rt::Int y = z->ymin; y < z->ymax; y++)
            for (rt::Int x = z->xmin; x < z->xmax; x++)
                if (lmap->isValid(x, y)) addDecoBits(x, y, Decorated);
    };

    // Full ground zones: ground runs of 3 columns or more with four free rows above, all of one
    // background and invisibility state.
    for (rt::Int cy = 0; cy < lmap->hei; cy++) {
        rt::Int cx = 0;
        while (cx <= lmap->wid - 2) {
            rt::Int g = decoAt(cx, cy);
            bool b0 = bgOf(g), i0 = invOf(g);
            auto aboveOk = [&](rt::Int x) {
                for (rt::Int y = cy - 1; y >= cy - 4; y--) {
                    rt::Int w = decoAt(x, y);
                    if ((w & (NoDeco | Decorated | Collision | Ladder | LadderTop | Door)) != 0) return false;
                    if (bgOf(w) != b0 || invOf(w) != i0) return false;
                }
                return true;
            };
            if ((g & OnGround) == 0 || (g & (NoDeco | Decorated | Ladder | LadderTop | Door)) != 0 || !aboveOk(cx)) {
                cx++;
                continue;
            }
            rt::Int l = cx;
            while (l + 1 < lmap->wid) {
                rt::Int w = decoAt(l + 1, cy);
                if ((w & OnGround) == 0 || (w & (NoDeco | Decorated | Collision | Ladder | LadderTop | Door)) != 0 ||
                    bgOf(w) != b0 || invOf(w) != i0 || !aboveOk(l + 1))
                    break;
                l++;
            }
            if (l - cx + 1 >= 3) {
                auto* z = new DecoZone();
                z->xmin = cx;
                z->xmax = l + 1;
                z->ymin = cy - 4;
                z->ymax = cy + 1;
                z->hasGround = true;
                z->fullRect = true;
                take(z);
            }
            cx = l + 1;
        }
    }

    // Runs along a row, cut where the background or invisibility state changes; `close` makes
    // the zone of [start, end) in row cy.
    auto scanRuns = [&](rt::Int qualifyAny, rt::Int qualifyNone,
                        const rt::Fn<void(rt::Int, rt::Int, rt::Int)>& close) {
        for (rt::Int cy = 0; cy < lmap->hei; cy++) {
            rt::Int start = -1;
            bool b0 = false, i0 = false;
            for (rt::Int cx = 0; cx <= lmap->wid - 2; cx++) {
                rt::Int w = decoAt(cx, cy);
                bool q = (w & qualifyAny) != 0 && (w & qualifyNone) == 0;
                if (!q) {
                    if (start >= 0) close(start, cx, cy);
                    start = -1;
                    continue;
                }
                if (start >= 0 && bgOf(w) == b0 && invOf(w) == i0) continue;
                if (start >= 0) close(start, cx, cy);
                start = cx;
                b0 = bgOf(w);
                i0 = invOf(w);
            }
        }
    };

    Boot::tryRender();
    scanRuns(OnGround | OnInvisible, NoDeco | Decorated | Ladder | LadderTop | Door,
             [&](rt::Int start, rt::Int end, rt::Int cy) {
                 auto* z = new DecoZone();
                 z->xmin = start;
                 z->xmax = end;
                 z->ymax = cy + 1;
                 z->hasGround = true;
                 rt::Int ymin = 0;
                 for (rt::Int x = start; x < end; x++)
                     for (rt::Int y = cy - 1; y >= 0; y--)
                         if ((decoAt(x, y) & (NoDeco | Decorated | Collision)) != 0) {
                             ymin = std::max(ymin, y + 1);
                             break;
                         }
                 z->ymin = (z->ymax - ymin >= 5) ? cy - 4 : ymin;
                 take(z);
             });

    Boot::tryRender();
    scanRuns(Ceiling, NoDeco | Decorated | Ladder | Door, [&](rt::Int start, rt::Int end, rt::Int cy) {
        auto* z = new DecoZone();
        z->xmin = start;
        z->xmax = end;
        z->ymin = cy;
        z->hasCeiling = true;
        rt::Int ymax = lmap->hei;
        for (rt::Int x = start; x < end; x++) {
            if (cy > 0 && (!isWallColl(lmap->getColl(x, cy - 1)) || (decoAt(x, cy - 1) & OneWay) != 0))
                z->hasCeiling = false;
            for (rt::Int y = cy + 1; y < lmap->hei; y++)
                if ((decoAt(x, y) & (NoDeco | Decorated | Collision | LadderTop)) != 0) {
                    ymax = std::min(ymax, y);
                    break;
                }
        }
        z->ymax = ymax;
        take(z);
    });

    Boot::tryRender();
    bool speedDeco = false;
    if (Main::ME && Main::ME->options && Main::ME->options->debug) {
        rt::Dyn f = rt::Dyn(Main::ME->options->debug).field(u"speedDeco");
        speedDeco = !f.isNull() && f.asBool();
    }
    if (!speedDeco) {
        for (DecoZone* z : *lmap->listDecoZones(Collision, 4)) zones->push(z);
        for (DecoZone* z : *lmap->listDecoZones(BgWall, 4, NoDeco | Decorated | Ladder | Door)) {
            for (rt::Int y = z->ymin; y < z->ymax; y++)
                for (rt::Int x = z->xmin; x < z->xmax; x++)
                    if (lmap->isValid(x, y)) addDecoBits(x, y, Decorated);
            zones->push(z);
        }
    }
    return zones;
}
// -- parallax layers --

namespace {

rt::Dyn fieldOf(rt::DynRecord* r, const char16_t* name) { return rt::Dyn(r).field(rt::String::fromUnits(name)); }
bool boolOf(const rt::Dyn& v) { return !v.isNull() && v.asBool(); }

// The id of the layer row an element refers to: the row itself once resolved, or its id.
rt::String layerIdOf(const rt::Dyn& layer) {
    return layer.kind() == rt::Dyn::Kind::String ? layer.asString() : layer.field(u"id").asString();
}

// The flips of an element's props as a flip mode.
libs::gfx::slib::TileFlipMode flipOf(rt::DynRecord* infos) {
    rt::Dyn props = fieldOf(infos, u"props");
    bool fx = boolOf(props.field(u"flipX")), fy = boolOf(props.field(u"flipY"));
    using F = libs::gfx::slib::TileFlipMode;
    return fx && fy ? F::FlipXY : fx ? F::FlipX : fy ? F::FlipY : F::None;
}

}  // namespace

void LevelDisp::renderParallaxes() {
    rt::Dyn list = fieldOf(lmap->infos, u"parallax");
    if (list.isNull()) return;
    rt::DynArray* a = list.asArray();
    for (rt::Int i = a->length() - 1; i >= 0; i--)
        if (boolOf((*a)[i].field(u"visible"))) renderParallax((*a)[i].asRecord());
}

void LevelDisp::renderParallax(rt::DynRecord* infos, const rt::String& name) {
    if (!infos) {
        if (name.isNull()) return;
        rt::Dyn list = fieldOf(lmap->infos, u"parallax");
        if (!list.isNull())
            for (const rt::Dyn& e : *list.asArray())
                if (!e.field(u"name").isNull() && e.field(u"name").asString() == name) {
                    infos = e.asRecord();
                    break;
                }
        if (!infos) return;
    }
    rt::Dyn tileName = fieldOf(infos, u"tileName");
    bool missing = tileName.isNull() ? level->slib->currentGroup == nullptr
                                     : level->slib->lookupGroup(tileName.asString()) == nullptr;
    if (missing) {
        rt::Dyn n = fieldOf(infos, u"name");
        throw rt::Error(u"Parallax layer \"" + (n.isNull() ? rt::String(u"null") : n.asString()) +
                        u"\": No tile or group of name \"" +
                        (tileName.isNull() ? rt::String(u"null") : tileName.asString()) + u"\" found.");
    }
    rt::Dyn fill = fieldOf(infos, u"fill");
    if (intOr(fill.field(u"hfill"), 0) != 0 || intOr(fill.field(u"vfill"), 0) != 0)
        onAddParallax(infos, nullptr, generateParallaxGroup(infos));
    else
        onAddParallax(infos, generateParallax(infos), nullptr);
}

void LevelDisp::styleParallax(g2d::Drawable* d, rt::DynRecord* infos, bool shareGlowWithWalls) {
    rt::Dyn blend = fieldOf(infos, u"blendMode");
    if (!blend.isNull()) d->blendMode = static_cast<g2d::BlendMode>(blend.asInt());
    rt::Dyn color = fieldOf(infos, u"color");
    if (!color.isNull()) {
        rt::Int c = color.asInt();
        d->color->set(((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 1);
    }
    if (boolOf(fieldOf(infos, u"reflected")))
        tool::LogUtils::log(u"Custom Reflection has been disabled for parralax elements", tool::Severity::WARNING);
    if (boolOf(fieldOf(infos, u"isCloud"))) {
        if (!cloudShader) initCloudShader();
        d->color->set(cloudColor->x, cloudColor->y, cloudColor->z, cloudColor->w);
        d->addShader(cloudShader);
    }
    rt::Dyn inner = fieldOf(infos, u"innerGlow"), outer = fieldOf(infos, u"outerGlow");
    if (!inner.isNull() && !outer.isNull()) {
        auto* entry = new shader::GlowData();
        entry->inner = inner.asInt();
        entry->outer = outer.asInt();
        shader::GlowKey* glow = nullptr;
        for (shader::GlowKey* g : *parallaxGlowShaders)
            if (!glow && g->hasColorData(entry)) glow = g;
        if (!glow) {
            auto* list = new rt::Array<shader::GlowData*>();
            list->push(entry);
            glow = new shader::GlowKey(list);
            if (shareGlowWithWalls) groupBackWallProps->addShader(glow);
            parallaxGlowShaders->push(glow);
        }
        d->addShader(glow);
    }
}

Parallax* LevelDisp::generateParallax(rt::DynRecord* infos) {
    g2d::col::Bounds* bounds = getParallaxBounds(infos);
    rt::Int depth = getDepthFromInfos(infos);
    Parallax* p = createBoundedParallax(depth, bounds, floatOr(fieldOf(infos, u"scrollX"), 1),
                                        floatOr(fieldOf(infos, u"scrollY"), 1));
    if (!bounds) bounds = lmap->bounds;
    rt::Dyn pos = fieldOf(infos, u"position");
    p->setPosition(floatOr(pos.field(u"levelX"), 0) * (bounds->xMax - bounds->xMin) + floatOr(pos.field(u"offsetX"), 0),
                   floatOr(pos.field(u"levelY"), 0) * (bounds->yMax - bounds->yMin) + floatOr(pos.field(u"offsetY"), 0));
    rt::Dyn tileName = fieldOf(infos, u"tileName");
    g2d::Tile* tile = level->slib->getTileRandom(tileName.isNull() ? rt::String() : tileName.asString(),
                                                 floatOr(fieldOf(infos, u"pivotX"), 0),
                                                 floatOr(fieldOf(infos, u"pivotY"), 0), rngRandom(), flipOf(infos));
    g2d::Object* holder = p;
    if (boolOf(fieldOf(infos, u"scatter"))) {
        light::Scatterer* sc = light::Scatterer::create(p);
        sc->exposure = 0.03;
        sc->decay = 0.95;
        sc->density = 1;
        sc->weight = 1;
        sc->skyColor = static_cast<rt::Int>(0xFF000000);
        sc->groups = light::Scatterer::GROUP;
        applyScatterConf(sc, rt::Dyn(lmap->biome).field(u"scatterConf").asString());
        holder = sc;
    }
    g2d::Bitmap* pic = g2d::Bitmap::create(tile, holder);
    rt::Dyn scaling = fieldOf(infos, u"scaling");
    rt::Int type = intOr(scaling.field(u"type"), 0);
    if (type != 0) {
        if (type == 1) {
            pic->set_scaleX((p->vwid + p->scrollX * ((p->bounds->xMax - p->bounds->xMin) - p->vwid)) / tile->width);
            pic->set_scaleY((p->vhei + p->scrollY * ((p->bounds->yMax - p->bounds->yMin) - p->vhei)) / tile->height);
        }
        if (floatOr(scaling.field(u"scaleX"), 0) > 0)
            pic->set_scaleX(pic->get_scaleX() * scaling.field(u"scaleX").asFloat());
        if (floatOr(scaling.field(u"scaleY"), 0) > 0)
            pic->set_scaleY(pic->get_scaleY() * scaling.field(u"scaleY").asFloat());
    }
    rt::Dyn props = fieldOf(infos, u"props");
    if (!props.field(u"alpha").isNull()) pic->alpha = props.field(u"alpha").asFloat();
    if (!props.field(u"angle").isNull()) p->set_rotation(props.field(u"angle").asFloat() * 0.01745329238);
    styleParallax(pic, infos, true);
    rt::Dyn layer = fieldOf(infos, u"layer");
    if (!layer.isNull()) applyLayerConf(pic, layerIdOf(layer));
    return p;
}

ParallaxGroup* LevelDisp::generateParallaxGroup(rt::DynRecord* infos) {
    g2d::col::Bounds* bounds = getParallaxBounds(infos);
    std::optional<rt::Int> scrollMaxY = getParallaxScrollMaxY(infos);
    g2d::Tile* page = singlePage(level->slib);
    rt::Int depth = getDepthFromInfos(infos);
    rt::Dyn pos = fieldOf(infos, u"position");
    ParallaxGroup* g = createBoundedParallaxGroup(
        page, depth, bounds, scrollMaxY, floatOr(fieldOf(infos, u"scrollX"), 1), floatOr(fieldOf(infos, u"scrollY"), 1),
        floatOr(pos.field(u"levelX"), 0), floatOr(pos.field(u"levelY"), 0));
    if (!bounds) bounds = lmap->bounds;
    g->setPosition(floatOr(pos.field(u"levelX"), 0) * (bounds->xMax - bounds->xMin) + floatOr(pos.field(u"offsetX"), 0),
                   floatOr(pos.field(u"levelY"), 0) * (bounds->yMax - bounds->yMin) + floatOr(pos.field(u"offsetY"), 0));
    rt::Dyn props = fieldOf(infos, u"props");
    if (!props.field(u"alpha").isNull()) g->alpha = props.field(u"alpha").asFloat();
    styleParallax(g, infos, false);
    rt::Dyn layer = fieldOf(infos, u"layer");
    if (!layer.isNull()) applyLayerConf(g, layerIdOf(layer));

    rt::Dyn tileName = fieldOf(infos, u"tileName");
    libs::gfx::slib::LibGroup* lg = level->slib->lookupGroup(tileName.isNull() ? rt::String() : tileName.asString());
    rt::String groupName = tileName.isNull() ? rt::String() : tileName.asString();
    rt::Float px = floatOr(fieldOf(infos, u"pivotX"), 0), py = floatOr(fieldOf(infos, u"pivotY"), 0);
    auto* tiles = new rt::Array<g2d::Tile*>();
    for (rt::Int f = 0; lg && f < lg->frames->length(); f++)
        tiles->push(level->slib->getTile(groupName, f, px, py, flipOf(infos)));
    rt::Dyn fill = fieldOf(infos, u"fill");
    g2d::Tile* additional = nullptr;
    rt::Dyn extra = fill.field(u"randomAdditionalTile");
    if (!extra.isNull() && extra.asString().length() > 0)
        additional = level->slib->getTile(extra.asString(), 0, px, py, flipOf(infos));
    if (intOr(fill.field(u"hfill"), 0) != 0) {
        rt::Fn<void(rt::Float, rt::Float, rt::Int)> onAdd =
            intOr(fill.field(u"vfill"), 0) != 0 ? getParallaxOnAddCallback(g, tiles, infos) : nullptr;
        parallaxHFill(g, tiles, infos, rngRandom(), onAdd, 0, additional);
    } else if (intOr(fill.field(u"vfill"), 0) != 0) {
        parallaxVFill(g, tiles, infos, rngRandom(), 0);
    }
    return g;
}

void LevelDisp::parallaxHFill(ParallaxGroup* group, rt::Array<g2d::Tile*>* tiles, rt::DynRecord* infos,
                              rt::Fn<rt::Int(rt::Int)> random, rt::Fn<void(rt::Float, rt::Float, rt::Int)> onAdd,
                              rt::Float yOffset, g2d::Tile* additionalTile) {
    rt::Dyn fill = fieldOf(infos, u"fill");
    g2d::col::Bounds* b = group->bounds;
    std::optional<rt::Float> from, to;
    if (!fill.field(u"fromX").isNull()) from = b->xMin + fill.field(u"fromX").asFloat() * (b->xMax - b->xMin);
    if (!fill.field(u"toX").isNull()) to = b->xMin + fill.field(u"toX").asFloat() * (b->xMax - b->xMin);
    rt::Float density = floatOr(fill.field(u"densityX"), 1);
    if (density <= 0) density = 1;
    rt::Float y = yOffset + floatOr(fill.field(u"offsetY"), 0);
    rt::Float scroll = floatOr(fill.field(u"scrollX"), 0);
    switch (intOr(fill.field(u"hfill"), 0)) {
        case 1:
            group->hfill(tiles, y, from, to, density, random, onAdd, scroll);
            break;
        case 2:
            group->hfillRand(tiles, y, from, to, intOr(fill.field(u"minSpaceX"), 0), intOr(fill.field(u"maxSpaceX"), 0),
                             random, onAdd, scroll, additionalTile);
            break;
        default:
            break;
    }
}

void LevelDisp::parallaxVFill(ParallaxGroup* group, rt::Array<g2d::Tile*>* tiles, rt::DynRecord* infos,
                              rt::Fn<rt::Int(rt::Int)> random, rt::Float xOffset) {
    rt::Dyn fill = fieldOf(infos, u"fill");
    g2d::col::Bounds* b = group->bounds;
    std::optional<rt::Float> from, to;
    if (!fill.field(u"fromY").isNull()) from = b->yMin + fill.field(u"fromY").asFloat() * (b->yMax - b->yMin);
    if (!fill.field(u"toY").isNull()) to = b->yMin + fill.field(u"toY").asFloat() * (b->yMax - b->yMin);
    rt::Float density = floatOr(fill.field(u"densityY"), 1);
    if (density <= 0) density = 1;
    rt::Float x = xOffset + floatOr(fill.field(u"offsetX"), 0);
    rt::Float scroll = floatOr(fill.field(u"scrollY"), 0);
    switch (intOr(fill.field(u"vfill"), 0)) {
        case 1:
            group->vfill(tiles, x, from, to, density, random, nullptr, 0, scroll);
            break;
        case 2:
            group->vfillRand(tiles, x, from, to, intOr(fill.field(u"minSpaceY"), 0), intOr(fill.field(u"maxSpaceY"), 0),
                             random, nullptr, scroll);
            break;
        default:
            break;
    }
}

rt::Fn<void(rt::Float, rt::Float, rt::Int)> LevelDisp::getParallaxOnAddCallback(ParallaxGroup* group,
                                                                                  rt::Array<g2d::Tile*>* tiles,
                                                                                  rt::DynRecord* infos) {
    rt::Float scroll = floatOr(fieldOf(infos, u"fill").field(u"scrollY"), 0);
    rt::Fn<rt::Int(rt::Int)> random = rngRandom();
    // Under each tile of the row, a column from the row down to the end of the span.
    return [group, tiles, scroll, random](rt::Float x, rt::Float start, rt::Int) {
        group->vfill(tiles, x, start, std::nullopt, 1, random, nullptr, 0, scroll);
    };
}

Parallax* LevelDisp::createParallax(rt::Int depth, rt::Float scrollX, rt::Float scrollY) {
    return createBoundedParallax(depth, nullptr, scrollX, scrollY);
}

Parallax* LevelDisp::createBoundedParallax(rt::Int depth, g2d::col::Bounds* bounds, rt::Float scrollX,
                                           rt::Float scrollY) {
    Parallax* p = Parallax::create(lmap->bounds, level->viewport, nullptr, bounds);
    p->scrollX = scrollX;
    p->scrollY = scrollY;
    parallaxes->push(p);
    level->scroller->addChildAt(p, depth);
    return p;
}

ParallaxGroup* LevelDisp::createParallaxGroup(g2d::Tile* tile, rt::Int depth, rt::Float scrollX, rt::Float scrollY) {
    return createBoundedParallaxGroup(tile, depth, nullptr, std::nullopt, scrollX, scrollY);
}

ParallaxBatch* LevelDisp::createParallaxBatch(g2d::Tile* tile, rt::Int depth) {
    ParallaxBatch* b = ParallaxBatch::create(tile, lmap->bounds, level->viewport);
    b->hasRotationScale = false;
    parallaxes->push(b);
    level->scroller->addChildAt(b, depth);
    return b;
}

ParallaxGroup* LevelDisp::createBoundedParallaxGroup(g2d::Tile* tile, rt::Int depth, g2d::col::Bounds* bounds,
                                                     std::optional<rt::Int> scrollMaxY, rt::Float scrollX,
                                                     rt::Float scrollY, rt::Float levelX, rt::Float levelY) {
    ParallaxGroup* g = ParallaxGroup::create(tile, lmap->bounds, level->viewport, scrollX, scrollY, nullptr, bounds,
                                             scrollMaxY.value_or(0), levelX, levelY);
    parallaxes->push(g);
    level->scroller->addChildAt(g, depth);
    return g;
}

}  // namespace level
