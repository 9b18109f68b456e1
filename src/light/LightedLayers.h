#pragma once
// 2D lighting of a level. The level and every entity of a run draw into one LightedLayers, a
// layered container (layers 0 to 18, the depth plan) that never draws its children straight to
// the screen: each frame it renders the subtree through a chain of off-screen stages and emits
// the finished picture as one opaque tile at its own position.
//
// The stages, in order: the geometry buffers of the opaque scene (colour with
// self-illumination, glow, packed normal with light depth, layer depth), the point lights'
// volumes into a light accumulation target, blood splatters, the combination of light and fog,
// the level's darkness, the blended objects with their glow, water reflections, top effects,
// god rays, screen-space displacement, post-processing and a final blur. A draw filter
// (`onBeginDraw`) decides which drawables each stage draws; objects that belong to one stage
// only are deferred sprites (DeferredSprite: lights, splatters, darkness removers, water, top
// effects, scatterers), which register here at sync and are drawn by group with
// renderDeferred. Intermediate targets come from a per-frame pool over the context's target
// cache and share one depth buffer; the depth map gives every object its layer depth and its
// z, and is rebuilt only after the children changed.
//
// Inside drawRec the context's base shader must be the game's sprite base shader
// (shader::Base2d), whose extra outputs the stages route to their targets.
#include <optional>

#include "g2d/Layers.h"
#include "light/BlendFilter.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class Drawable;
class RenderContext;
class Tile;
}  // namespace g2d
namespace g2d::col {
class Point;
}
namespace g3d {
class Vector;
}
namespace g3d::mat {
class DepthBuffer;
class Texture;
}  // namespace g3d::mat
namespace g3d::pass {
class Blur;
class ScreenFx;
template <class T>
class ScreenFxOf;
}  // namespace g3d::pass
namespace shader {
class Base2d;
class CombineLight;
class Darkness;
class DebugDepth;
class Displacement;
class LightningMask;
class PostProcessing;
class Scatter;
}  // namespace shader

namespace light {

class ContextState;
class DepthMap;
class LightedLevel;
class Visibility;
namespace _LightedLayers {
class DeferredList;
}

class LightedLayers : public g2d::Layers {
public:
    static constexpr rt::Int LAYERS = 19;  // the depth plan
    static constexpr rt::Float CLEAR_DEPTH = 1.0;
    static constexpr rt::Int CLEAR_COLOR_0 = 0;
    static constexpr rt::Int CLEAR_COLOR_1 = static_cast<rt::Int>(0xFFFFFFFF);
    static constexpr rt::Int CLEAR_COLOR_BLACK = static_cast<rt::Int>(0xFF000000);
    static constexpr rt::Int CLEAR_COLOR_DISPLACE = static_cast<rt::Int>(0xFF808000);  // no displacement

    // -- life cycle --
    LightedLayers() = default;
    // level: what the lighting reads of the level and its game (null: no game running).
    // Loads "rgbCloud.ktx" and "darknessCloud.ktx" through the resource loader.
    static LightedLayers* create(LightedLevel* level, bool hasReflect = false) {
        return (new LightedLayers())->construct(level, hasReflect);
    }
    // Removes every child, clears the depth map and frees the shared depth buffer.
    void clean();

    // -- tree --
    // The child's subtree reports its content changes here; the depth map is rebuilt at the
    // next sync.
    void addChildAt(g2d::Object* child, rt::Int layer) override;
    void under(g2d::Object* child) override;
    void over(g2d::Object* child) override;
    void contentChanged(g2d::Object* child) override;

    // -- per frame --
    void sync(g2d::RenderContext* ctx) override;
    // The lit picture of the subtree, as one opaque tile.
    void drawRec(g2d::RenderContext* ctx) override;
    // The draw filter of the stages: whether obj draws now; sets its depths in the base shader.
    bool onBeginDraw(g2d::Drawable* obj);
    void setState(ContextState* state);
    // Draws this frame's deferred sprites of the groups in mask.
    void renderDeferred(rt::Int mask);
    // An absolute point into the coordinates of the current filter space, in place.
    void calcFilterPos(g2d::col::Point* p);
    // The frame's stages; returns the tile over the final texture. (x, y): top-left of the
    // rendered area in local units; target size: every full-size target; view: the visible area.
    g2d::Tile* render(rt::Int x, rt::Int y, rt::Int targetWidth, rt::Int targetHeight, rt::Int viewWidth,
                      rt::Int viewHeight);
    // Seconds of game time; 0 without a running game.
    rt::Float gameTime();

    // -- render targets --
    // A full-size target of the frame's pool with the shared depth buffer attached.
    g3d::mat::Texture* allocRenderTarget(rt::Int width, rt::Int height);
    void releaseRenderTarget(g3d::mat::Texture* t);
    // Debug capture: "capture/NN_name.png" under the working directory.
    void saveRenderTarget(g3d::mat::Texture* t, const rt::String& name);

    // -- settings --
    // 0 or less removes the whole-view blur.
    void set_blur(rt::Int b);

    std::optional<rt::Float> depthScale = 96.0;  // depth units to pixels for point lights
    g3d::Vector* ambientLight = nullptr;         // (0.5, 0.5, 0.5, 1)
    g3d::Vector* dirLightVec = nullptr;          // (-1, 1, -1) normalised
    g3d::Vector* shadowColor = nullptr;          // (0.4, 0.4, 0.5, 1)
    std::optional<rt::Int> backgroundColor = static_cast<rt::Int>(0xFF000000);  // not read by the stages
    rt::Float reflectFarY = 0;   // reflection plane rows, local units
    rt::Float reflectNearY = 0;
    rt::Float reflectedDefaultY = 0;
    bool hasReflect = false;
    bool hasReflectBg = false;
    bool drawingBackground = false;  // while a Background subtree draws
    g3d::Vector* fogColor = nullptr;
    rt::Float fogFactor = 0;
    rt::Int blur = 0;  // write it through set_blur
    rt::Float chromaticAberration = 0;
    rt::Float glitchAmount = 0;
    rt::Float vhsHShift = 0;
    rt::Float desatAmount = 0;
    g3d::Vector* desatKeepColor = nullptr;  // (1, 0, 0, 0)
    bool flipX = false;
    bool flipY = false;
    rt::Float vignetteAmount = 0;
    bool vignetteIsAnimated = false;
    rt::Float lightningAmount = 0;
    rt::Float lightningShadowIntensity = 0.55;
    g2d::col::Point* lightningPos = nullptr;  // null: no lightning stage
    rt::Float decalAlpha = 0;
    g3d::Vector* decalA = nullptr;
    g3d::Vector* decalB = nullptr;
    g3d::Vector* decalC = nullptr;
    g3d::Vector* decalD = nullptr;
    rt::Float croppingRatio = 0;
    rt::Float croppingStep = 0;
    rt::Float croppingWidthFactor = 1;
    rt::Float croppingHeightFactor = 1;
    rt::Int deferredMask = 0;  // groups of deferred sprites that may draw now
    _LightedLayers::DeferredList* deferreds = nullptr;
    bool enableLights = true;
    rt::Float lightFactor = 1.0;
    rt::Int captureCount = 0;
    bool captureFrameRTs = false;  // capture every stage's targets during the next frame
    LightedLevel* level = nullptr;
    g2d::RenderContext* ctx = nullptr;  // of the current drawRec
    g3d::mat::DepthBuffer* depthBuffer = nullptr;  // shared by every full-size target
    DepthMap* depthMap = nullptr;
    bool needRebuildDepthMap = false;
    BlendFilter blendFilter = BlendFilter::All;
    ContextState* defaultState = nullptr;
    ContextState* lightState = nullptr;
    ContextState* bgState = nullptr;
    ContextState* opaqueState = nullptr;
    ContextState* transpState = nullptr;
    ContextState* normalState = nullptr;
    rt::Int lightGBufferId = 0;
    rt::Int lightAmbientId = 0;
    rt::Int lightDepthScaleId = 0;
    rt::Int lightDirVectorId = 0;
    rt::Int lightShadowColId = 0;
    rt::Int reflectPlaneId = 0;
    g3d::Vector* reflectPlane = nullptr;
    rt::Int reflectDepthId = 0;
    rt::Int reflectColorId = 0;
    rt::Int reflectBgColorId = 0;
    rt::Int reflectedDefaultId = 0;
    g3d::pass::Blur* commonBlurPass = nullptr;
    g3d::pass::Blur* glowBlurPass = nullptr;
    g3d::pass::Blur* postBlurPass = nullptr;
    g3d::pass::ScreenFxOf<shader::CombineLight>* lightCombine = nullptr;
    g3d::pass::ScreenFxOf<shader::Displacement>* displaceFx = nullptr;
    g3d::pass::ScreenFxOf<shader::Scatter>* scatterFx = nullptr;
    g3d::pass::ScreenFxOf<shader::PostProcessing>* postProcessing = nullptr;
    g3d::pass::ScreenFxOf<shader::DebugDepth>* debugDepth = nullptr;
    g3d::pass::ScreenFxOf<shader::Darkness>* darknessFx = nullptr;
    g3d::pass::ScreenFxOf<shader::LightningMask>* lightningMaskFx = nullptr;
    g2d::col::Point* tmpPoint = nullptr;
    rt::Array<g3d::mat::Texture*>* rtFree = nullptr;  // the frame's pool
    rt::Int rtFreeIdx = 0;
    g3d::mat::Texture* glitchNoise = nullptr;
    g3d::mat::Texture* noiseTex = nullptr;
    g3d::mat::Texture* smokeMask = nullptr;
    Visibility* lightVisibility = nullptr;
    rt::Float minScale = 1.0;  // lower bound of the scale sizing the targets
    rt::Array<g3d::mat::Texture*>* opaqueTargets = nullptr;
    rt::Array<g3d::mat::Texture*>* opaqueReflectedTargets = nullptr;
    rt::Array<g3d::mat::Texture*>* transparentTargets = nullptr;
    rt::Array<g3d::mat::Texture*>* transparentReflectedTargets = nullptr;
    rt::Int maxWid = 0;  // targets only grow
    rt::Int maxHei = 0;

protected:
    LightedLayers* construct(LightedLevel* level, bool hasReflect);

private:
    // The game's sprite base shader of the context.
    shader::Base2d* gameBase() const;
    void setGlobal(rt::Int id, const rt::Dyn& value);
    // The 2D context's push of a target over the rendered area, with the stages' render zone.
    void pushArea(g3d::mat::Texture* t);
    void pushAreaTargets(rt::Array<g3d::mat::Texture*>* list);
    void setZone();
    void resetZone();
    void popArea(bool restore);
    // Bound at engine level, the engine clear zone set, cleared, unbound.
    void clearTarget(g3d::mat::Texture* t, std::optional<rt::Int> color, std::optional<rt::Float> depth);
    void capture(g3d::mat::Texture* t, const char16_t* name);
    // A texture of the resources, repeated and sampled nearest.
    static g3d::mat::Texture* loadRepeated(const rt::String& path, bool nearest);

    // The current frame's area, for the zones of the stages.
    rt::Int frameX = 0;
    rt::Int frameY = 0;
    rt::Int frameTargetWidth = 0;
    rt::Int frameTargetHeight = 0;
    rt::Int frameViewWidth = 0;
    rt::Int frameViewHeight = 0;
    shader::Base2d* gameBaseShader = nullptr;  // the context's, during drawRec
    rt::Fn<bool(g2d::Drawable*)> onBeginDrawFn;  // made once: installed every frame
};

}  // namespace light
