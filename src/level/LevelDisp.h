#pragma once
// The scenery of one running level: a process under the level that turns the level map into lit,
// layered tiles, props, lights and fog, once per render, and animates lights and camera fog every
// frame.
//
// The display owns ten static geometry groups (walls and props, each over the level's atlas and
// the common atlas, one tile group per page), two sprite batches and a ground-smoke tile group,
// and files them into the level's lit layers (`pr::Level::scroller`) at fixed depths. `render`
// runs the build steps in a fixed order; the steps themselves are virtual and empty here: the
// biome displays fill them with the placement primitives below (tiles, effect sprites, lights),
// which keep the map's decoration-flag grid as the shared record of what is taken. The biome's
// data row sets the look: ambient, fog and shadow colours, the lighting and gradient shaders of
// each layer, point-light settings, and the light-blocking walls drawn from the collision map.
#include <optional>

#include "g2d/Drawable.h"
#include "libs/Process.h"
#include "libs/gfx/slib/TileFlipMode.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace g2d {
class Drawable;
class Graphics;
class Object;
class QuadTileGroup;
class Tile;
}  // namespace g2d
namespace g2d::col {
class Bounds;
}
namespace g3d {
class Vector;
}
namespace libs {
class Rand;
template <class T>
class RandDeck;
}  // namespace libs
namespace libs::gfx {
class StaticGeometryGroup;
}
namespace libs::gfx::slib {
class HSpriteBE;
class HSpriteBatch;
}  // namespace libs::gfx::slib
namespace light {
class PointLight;
class Scatterer;
}  // namespace light
namespace pr {
class Level;
}
class Parallax;
class ParallaxBatch;
class ParallaxGroup;
namespace shader {
class CamFog;
class Foggy;
class GlowData;
class GlowKey;
}  // namespace shader

namespace level {

class AnimatedLight;
class DecoZone;
class LevelMap;
class Room;

// How moveGroupInScroller moves a group inside its layer.
enum class ScrollerMovementDirection { Over, Under };

// The corner kinds of the front walls.
enum class CornerType { TopLeft, TopRight, BotRight, BotLeft };

// What the level shows of a lore decoration: the picture the display hides far from the camera.
// The decorations themselves register here once they exist.
class LoreDecoView : public rt::Object {
public:
    virtual g2d::Object* loreSprite() = 0;
};

class LevelDisp : public libs::Process {
public:
    // Called with the area a placed tile covers: first column, end column, first row, end row
    // (cells, ends exclusive), then the pixel area x1, x2, y1, y2.
    using OnArea = rt::Fn<void(rt::Int, rt::Int, rt::Int, rt::Int, rt::Float, rt::Float, rt::Float, rt::Float)>;

    // -- life cycle --
    static LevelDisp* create(pr::Level* level, LevelMap* lmap) { return (new LevelDisp())->construct(level, lmap); }
    void postUpdate() override;
    void onDispose() override;

    // -- building --
    virtual void initGroups();
    // Empties every group, batch, light, parallax layer and light wall; render may run again.
    virtual void clear();
    // Runs every build step once; throws "Render called twice without a clear()" when the last
    // render was not cleared.
    virtual void render();

    // -- options --
    // Shows the background-darkener props exactly when the options ask for the darkener with an
    // alpha above 0, at that alpha.
    void onApplyOptions();

    // -- per frame --
    // Shows the lore decorations' pictures within 100 pixels of the camera's view, hides the others.
    void updateLoreDecos();

    // -- layers --
    void addLevelAssetsGlow(rt::Array<shader::GlowData*>* glowData);
    void addGroupToScroller(libs::gfx::StaticGeometryGroup* group, rt::Int layer);
    void moveGroupInScroller(libs::gfx::StaticGeometryGroup* group, ScrollerMovementDirection direction);
    void addFrontProps();
    // The layer index of a parallax element's data row: its props.customDepth, the background
    // when absent.
    virtual rt::Int getDepthFromInfos(rt::DynRecord* infos);

    // -- parallax layers --
    // Every visible element of the level row's parallax list, the last one first.
    virtual void renderParallaxes();
    // One element, given or found by name; throws when its picture is not in the level's library.
    virtual void renderParallax(rt::DynRecord* infos, const rt::String& name = rt::String());
    virtual Parallax* generateParallax(rt::DynRecord* infos);
    virtual ParallaxGroup* generateParallaxGroup(rt::DynRecord* infos);
    // The span an element is placed in; null: the map's bounds.
    virtual g2d::col::Bounds* getParallaxBounds(rt::DynRecord* infos) { return nullptr; }
    virtual std::optional<rt::Int> getParallaxScrollMaxY(rt::DynRecord* infos) { return std::nullopt; }
    virtual void parallaxHFill(ParallaxGroup* group, rt::Array<g2d::Tile*>* tiles, rt::DynRecord* infos,
                               rt::Fn<rt::Int(rt::Int)> random, rt::Fn<void(rt::Float, rt::Float, rt::Int)> onAdd,
                               rt::Float yOffset = 0, g2d::Tile* additionalTile = nullptr);
    void parallaxVFill(ParallaxGroup* group, rt::Array<g2d::Tile*>* tiles, rt::DynRecord* infos,
                       rt::Fn<rt::Int(rt::Int)> random, rt::Float xOffset = 0);
    // Fills one column under each tile of a horizontal fill.
    virtual rt::Fn<void(rt::Float, rt::Float, rt::Int)> getParallaxOnAddCallback(ParallaxGroup* group,
                                                                                   rt::Array<g2d::Tile*>* tiles,
                                                                                   rt::DynRecord* infos);
    virtual void onAddParallax(rt::DynRecord* infos, Parallax* parallax, ParallaxGroup* group) {}
    Parallax* createParallax(rt::Int depth, rt::Float scrollX = 1, rt::Float scrollY = 1);
    Parallax* createBoundedParallax(rt::Int depth, g2d::col::Bounds* bounds, rt::Float scrollX = 1,
                                    rt::Float scrollY = 1);
    ParallaxGroup* createParallaxGroup(g2d::Tile* tile, rt::Int depth, rt::Float scrollX = 1, rt::Float scrollY = 1);
    ParallaxBatch* createParallaxBatch(g2d::Tile* tile, rt::Int depth);
    ParallaxGroup* createBoundedParallaxGroup(g2d::Tile* tile, rt::Int depth, g2d::col::Bounds* bounds,
                                              std::optional<rt::Int> scrollMaxY, rt::Float scrollX = 1,
                                              rt::Float scrollY = 1, rt::Float levelX = 0, rt::Float levelY = 0);

    // -- render configuration --
    // Takes the look of the level from a biome row (null: the level's own biome).
    void loadRenderConf(rt::DynRecord* conf);
    virtual void loadCamFog(rt::DynRecord* conf);
    // The first layer configuration of the biome row with that layer name, or null.
    rt::DynRecord* getLayerConf(const rt::String& name);
    virtual void applyLayerConf(g2d::Drawable* drawable, const rt::String& layerName, bool skipDeferredLight = false,
                                rt::Float gradientRatio = 0.5);
    void applyGroupLayerConf(libs::gfx::StaticGeometryGroup* group, const rt::String& layerName);
    template <class T>
    static void removeShaderIfExists(g2d::Drawable* drawable);
    virtual void applyLightConf(light::PointLight* light, const rt::String& confId,
                                std::optional<rt::Float> extra = std::nullopt);
    virtual void applyScatterConf(light::Scatterer* scatterer, const rt::String& id);
    virtual void reloadRenderConf();
    virtual void initCloudShader();
    virtual void createLightWalls();
    // A number of a configuration cell: a number, a bool, a one-value array (varied by ±10 %
    // unless Cdb::NO_RANDOM, kept whole for whole values), a range [a, b], or a "#RRGGBB" text.
    static rt::Float readConfNumber(const rt::Dyn& value);

    // -- placement --
    g2d::Tile* addPixelTile(libs::gfx::StaticGeometryGroup* group, g2d::Tile* tile,
                            std::optional<rt::Int> setFlags = std::nullopt,
                            std::optional<rt::Int> forbidFlags = std::nullopt,
                            std::optional<rt::Int> requireFlags = std::nullopt, OnArea onArea = nullptr,
                            const rt::String& anchor = rt::String(), rt::Float x = 0, rt::Float y = 0,
                            bool withBgFilter = false);
    g2d::Tile* addRandomPixelTile(libs::gfx::StaticGeometryGroup* group, const rt::String& name, rt::Float px = 0,
                                  rt::Float py = 0, std::optional<rt::Int> setFlags = std::nullopt,
                                  std::optional<rt::Int> forbidFlags = std::nullopt, OnArea onArea = nullptr,
                                  rt::Float x = 0, rt::Float y = 0,
                                  libs::gfx::slib::TileFlipMode flip = libs::gfx::slib::TileFlipMode::None,
                                  const rt::String& anchor = rt::String(), bool withBgFilter = false);
    g2d::Tile* addTile(libs::gfx::StaticGeometryGroup* group, const rt::String& name, rt::Int cx, rt::Int cy,
                       rt::Float dx = 0, rt::Float dy = 0, rt::Float px = 0, rt::Float py = 0,
                       std::optional<rt::Int> setFlags = std::nullopt, std::optional<rt::Int> forbidFlags = std::nullopt,
                       OnArea onArea = nullptr, libs::gfx::slib::TileFlipMode flip = libs::gfx::slib::TileFlipMode::None,
                       const rt::String& anchor = rt::String(), bool withBgFilter = false);
    g2d::Tile* addTileAtFrame(libs::gfx::StaticGeometryGroup* group, const rt::String& name, rt::Int cx, rt::Int cy,
                              rt::Int frame, rt::Float dx = 0, rt::Float dy = 0, rt::Float px = 0, rt::Float py = 0,
                              std::optional<rt::Int> setFlags = std::nullopt,
                              std::optional<rt::Int> forbidFlags = std::nullopt, OnArea onArea = nullptr,
                              libs::gfx::slib::TileFlipMode flip = libs::gfx::slib::TileFlipMode::None,
                              const rt::String& anchor = rt::String(), bool withBgFilter = false);
    // The tile turned by angle radians about (x, y); the flag masks apply to the cells its
    // turned rectangle covers.
    g2d::Tile* addRotatedTileAtFrame(libs::gfx::StaticGeometryGroup* group, const rt::String& name, rt::Int cx,
                                     rt::Int cy, rt::Int frame, rt::Float dx = 0, rt::Float dy = 0, rt::Float px = 0,
                                     rt::Float py = 0, std::optional<rt::Int> setFlags = std::nullopt,
                                     std::optional<rt::Int> forbidFlags = std::nullopt,
                                     libs::gfx::slib::TileFlipMode flip = libs::gfx::slib::TileFlipMode::None,
                                     rt::Float angle = 0, bool withBgFilter = false);
    g2d::Tile* addPixelRotatedTile(libs::gfx::StaticGeometryGroup* group, g2d::Tile* tile,
                                   std::optional<rt::Int> setFlags, std::optional<rt::Int> forbidFlags,
                                   std::optional<rt::Int> requireFlags, bool withBgFilter, rt::Float x, rt::Float y,
                                   rt::Float angle);
    // Fills a strip of widthInDeziz cells from (cx, cy + 1) upward-anchored tiles of the deck,
    // centred; a draw above fillChance leaves a gap of the tile's width instead.
    void hfill(libs::gfx::StaticGeometryGroup* group, libs::RandDeck<g2d::Tile*>* deck, rt::Int cx, rt::Int cy,
               rt::Int widthInDeziz, rt::Float fillChance = 1.0);
    libs::gfx::slib::HSpriteBE* addFX(const rt::String& name, rt::Float cx, rt::Float cy, rt::Float px, rt::Float py);
    light::PointLight* addLight(rt::Int color, rt::Float x, rt::Float y, rt::Float radius, rt::Float intensity,
                                rt::Float decayStart = 0.55, bool animated = false);
    light::PointLight* addDecoLight(const rt::String& confId, rt::Float extra, rt::Float x, rt::Float y);
    void disableDecoratorAt(rt::Int cx, rt::Int cy, rt::Int w = 1, rt::Int h = 1, bool blockWallStamps = false);
    virtual void decorateRoom(Room* room);
    virtual void renderFrontCorners();
    virtual void renderFrontCorner(CornerType corner, rt::Int cx, rt::Int cy, rt::Int hLen, rt::Int vLen,
                                   bool onStonePlatform) {}
    rt::Array<DecoZone*>* parseDecoZones();

    // -- build steps of the biome displays --
    virtual void addJunk(DecoZone* zone) {}
    virtual void initDecoEntities() {}
    virtual void decorateLevel() {}
    virtual void renderBackWalls() {}
    virtual void renderFloorStamps() {}
    virtual void renderRoofs() {}
    virtual void renderFrontWalls() {}
    virtual void renderSlopes() {}
    virtual void renderFrontVegetation() {}
    virtual void renderStructures() {}
    virtual void renderFakeBlackWalls() {}
    virtual void renderGroundSmoke() {}
    virtual void renderWaterPools() {}
    virtual void addCliffLights() {}
    virtual void renderWallTransitions() {}
    virtual void decorateZone(DecoZone* zone) {}

    // -- fields --
    LevelMap* lmap = nullptr;
    pr::Level* level = nullptr;
    g2d::Graphics* debug = nullptr;  // never made here
    rt::Array<DecoZone*>* decoZones = nullptr;
    g3d::Vector* smokeColor = nullptr;
    g3d::Vector* cloudColor = nullptr;
    libs::Rand* rng = nullptr;  // seeded from the map: every scenery choice repeats for a level
    rt::Array<light::PointLight*>* lights = nullptr;
    rt::Array<AnimatedLight*>* animatedLights = nullptr;
    rt::Array<LoreDecoView*>* customDecos = nullptr;
    libs::gfx::StaticGeometryGroup* groupBackWalls = nullptr;
    libs::gfx::StaticGeometryGroup* groupBackWallProps = nullptr;
    libs::gfx::StaticGeometryGroup* groupBackWallProps2 = nullptr;
    libs::gfx::StaticGeometryGroup* groupBackProps = nullptr;
    libs::gfx::StaticGeometryGroup* groupMainProps = nullptr;
    libs::gfx::StaticGeometryGroup* groupGameplayProps = nullptr;
    libs::gfx::StaticGeometryGroup* groupBgFilterProps = nullptr;
    libs::gfx::StaticGeometryGroup* groupMainPropsTop = nullptr;
    libs::gfx::StaticGeometryGroup* groupFrontWalls = nullptr;
    libs::gfx::StaticGeometryGroup* groupFrontWallProps = nullptr;
    libs::gfx::slib::HSpriteBatch* sbAddProps = nullptr;
    libs::gfx::slib::HSpriteBatch* sbLevelPropsFront = nullptr;
    g2d::QuadTileGroup* tgSmoke = nullptr;
    rt::Array<g2d::Object*>* parallaxes = nullptr;
    bool useStonePlatform = false;
    shader::Foggy* smokeShader = nullptr;
    g2d::Graphics* camFog = nullptr;
    shader::CamFog* camFogShader = nullptr;
    rt::Int biomeFxColor = 0;
    rt::Array<shader::GlowKey*>* parallaxGlowShaders = nullptr;
    shader::Foggy* cloudShader = nullptr;
    rt::Fn<void()> customFxRunSmoke;
    rt::Fn<void(rt::Int, rt::Float, rt::Float)> customFxLandSmoke;
    g2d::col::Bounds* cullingBounds = nullptr;
    bool rendered = false;
    rt::Map<g2d::Drawable*, rt::String>* layerConfs = nullptr;
    rt::Map<light::PointLight*, rt::String>* lightConfs = nullptr;
    rt::Map<light::Scatterer*, rt::String>* scatterConfs = nullptr;
    rt::Float oneWayLightWallOffset = 0.25;  // cells

    // The ten groups in their fixed order (clear, dispose and glow go through them in it).
    rt::Array<libs::gfx::StaticGeometryGroup*>* allGroups();

protected:
    LevelDisp* construct(pr::Level* level, LevelMap* lmap);

private:
    // Blend mode, colour, cloud shader and glow of a parallax picture or group; a new glow
    // shader goes on the back-wall props too when `shareGlowWithWalls`.
    void styleParallax(g2d::Drawable* d, rt::DynRecord* infos, bool shareGlowWithWalls);
    // The display's generator as the draw function of decks and sprite libraries.
    rt::Fn<rt::Int(rt::Int)> rngRandom();
    // The decoration word of a cell, 0 outside the map; and ORing bits into it.
    rt::Int decoAt(rt::Int cx, rt::Int cy) const;
    void addDecoBits(rt::Int cx, rt::Int cy, rt::Int bits);
    // One pass of addPixelRotatedTile.
    g2d::Tile* placeRotatedTile(libs::gfx::StaticGeometryGroup* group, g2d::Tile* tile,
                                std::optional<rt::Int> setFlags, std::optional<rt::Int> forbidFlags,
                                std::optional<rt::Int> requireFlags, rt::Float x, rt::Float y, rt::Float angle);
    // The tile's flag tests and placement for one group (one pass of addPixelTile).
    g2d::Tile* placePixelTile(libs::gfx::StaticGeometryGroup* group, g2d::Tile* tile, std::optional<rt::Int> setFlags,
                              std::optional<rt::Int> forbidFlags, std::optional<rt::Int> requireFlags,
                              const OnArea& onArea, const rt::String& anchor, rt::Float& x, rt::Float& y);
};

template <class T>
void LevelDisp::removeShaderIfExists(g2d::Drawable* drawable) {
    if (T* s = drawable->getShader<T>()) drawable->removeShader(s);
}

}  // namespace level
