#include "light/LightedLayers.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "g2d/Drawable.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Filter.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/mat/Wrap.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/Copy.h"
#include "g3d/pass/ScreenFx.h"
#include "g3d/pass/ShaderManager.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"
#include "gsl/Globals.h"
#include "gsl/ShaderList.h"
#include "light/ContextState.h"
#include "light/DarknessRemover.h"
#include "light/DeferredSprite.h"
#include "light/DepthMap.h"
#include "light/Light.h"
#include "light/LightedLevel.h"
#include "light/PointLight.h"
#include "light/RenderContextExtender.h"
#include "light/Scatterer.h"
#include "light/SplatterCont.h"
#include "light/TopFx.h"
#include "light/Visibility.h"
#include "light/Water.h"
#include "light/_LightedLayers/DeferredList.h"
#include "pl/Profiler.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "shader/Base2d.h"
#include "shader/CombineLight.h"
#include "shader/Darkness.h"
#include "shader/DebugDepth.h"
#include "shader/Displacement.h"
#include "shader/LightningMask.h"
#include "shader/PostProcessing.h"
#include "shader/Scatter.h"
#include "tool/LogUtils.h"

namespace light {

namespace {

using g3d::mat::Texture;

rt::Array<rt::String>* outputs(std::initializer_list<const char16_t*> names) {
    auto* a = new rt::Array<rt::String>();
    for (const char16_t* n : names) a->push(rt::String::fromUnits(n));
    return a;
}

ContextState* state(rt::Array<rt::String>* out, bool front2back, BlendFilter filter, bool depthWrite,
                    g3d::mat::Compare depthTest, bool killAlpha) {
    auto* s = new ContextState(out);
    s->front2back = front2back;
    s->blendFilter = filter;
    s->depthWrite = depthWrite;
    s->depthTest = depthTest;
    s->killAlpha = killAlpha;
    return s;
}

rt::Array<Texture*>* slots(rt::Int n) {
    auto* a = new rt::Array<Texture*>();
    for (rt::Int i = 0; i < n; i++) a->push(nullptr);
    return a;
}

void fillList(rt::Array<Texture*>* list, Texture* a, Texture* b, Texture* c, Texture* d) {
    list->set(0, a);
    list->set(1, b);
    list->set(2, c);
    list->set(3, d);
}

// A timed section of the frame. The tag's text is made only while the profiler records, so a
// frame allocates nothing for its sections otherwise.
struct Section {
    explicit Section(const char16_t* tag) : tag(tag), started(pl::Profiler::isActive) {
        if (started) pl::Profiler::start(rt::String::fromUnits(tag));
    }
    ~Section() { end(); }
    // Closes the section before the end of its scope.
    void end() {
        if (started) pl::Profiler::end(rt::String::fromUnits(tag));
        started = false;
    }
    const char16_t* tag;
    bool started;
};

rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

}  // namespace

// -- life cycle --

LightedLayers* LightedLayers::construct(LightedLevel* level, bool hasReflect) {
    depthScale = 96.0;
    g2d::Layers::construct(nullptr);
    this->level = level;
    this->hasReflect = hasReflect;
    depthMap = new DepthMap(LAYERS);
    needRebuildDepthMap = false;
    lightVisibility = new Visibility();
    enableLights = true;
    backgroundColor = static_cast<rt::Int>(0xFF000000);
    ambientLight = new g3d::Vector(0.5, 0.5, 0.5, 1);
    dirLightVec = (new g3d::Vector(-1, 1, -1, 1))->normalize();
    fogColor = new g3d::Vector(0, 0, 0, 1);
    fogFactor = 0;
    shadowColor = new g3d::Vector(0.4, 0.4, 0.5, 1);
    lightGBufferId = gsl::Globals::allocID(u"light.gbuffer");
    lightAmbientId = gsl::Globals::allocID(u"light.ambient");
    lightDepthScaleId = gsl::Globals::allocID(u"light.depthScale");
    lightDirVectorId = gsl::Globals::allocID(u"light.dirVec");
    lightShadowColId = gsl::Globals::allocID(u"light.shadowColor");
    reflectPlaneId = gsl::Globals::allocID(u"reflectPlane");
    reflectDepthId = gsl::Globals::allocID(u"reflect.depth");
    reflectColorId = gsl::Globals::allocID(u"reflect.color");
    reflectBgColorId = gsl::Globals::allocID(u"reflect.bgColor");
    reflectedDefaultId = gsl::Globals::allocID(u"reflectedDefault");

    using g3d::mat::Compare;
    auto* gbuffer = outputs({u"preOutput.colsil", u"preOutput.glow", u"preOutput.nrmldp", u"preOutput.depth"});
    defaultState = state(nullptr, false, BlendFilter::All, false, Compare::Always, false);
    bgState = state(gbuffer, true, BlendFilter::OnlyBg, true, Compare::LessEqual, true);
    opaqueState = state(gbuffer, true, BlendFilter::OnlyOpaque, true, Compare::LessEqual, true);
    lightState = state(outputs({u"preOutput.laccu"}), false, BlendFilter::All, false, Compare::LessEqual, false);
    transpState = state(outputs({u"output.color", u"preOutput.displace", u"preOutput.glow", u"preOutput.lsocc"}), false,
                        BlendFilter::OnlyTransp, false, Compare::LessEqual, false);
    normalState = state(nullptr, false, BlendFilter::All, false, Compare::LessEqual, false);
    blendFilter = BlendFilter::All;
    deferreds = new _LightedLayers::DeferredList();

    lightCombine = new g3d::pass::ScreenFxOf<shader::CombineLight>(
        new shader::CombineLight(loadRepeated(u"rgbCloud.ktx", false)));
    auto* displacement = new shader::Displacement();
    displacement->displacement__->set(0, 0, 0, 1);
    displaceFx = new g3d::pass::ScreenFxOf<shader::Displacement>(displacement);
    scatterFx = new g3d::pass::ScreenFxOf<shader::Scatter>(new shader::Scatter());
    debugDepth = new g3d::pass::ScreenFxOf<shader::DebugDepth>(new shader::DebugDepth());
    lightningMaskFx = new g3d::pass::ScreenFxOf<shader::LightningMask>(new shader::LightningMask());
    darknessFx =
        new g3d::pass::ScreenFxOf<shader::Darkness>(new shader::Darkness(loadRepeated(u"darknessCloud.ktx", false)));
    postProcessing = new g3d::pass::ScreenFxOf<shader::PostProcessing>(new shader::PostProcessing());
    glowBlurPass = new g3d::pass::Blur(4, 1.8, 0, 1);
    commonBlurPass = new g3d::pass::Blur(1, 1, 0, 1);

    desatKeepColor = new g3d::Vector(1, 0, 0, 0);
    decalA = new g3d::Vector();
    decalB = new g3d::Vector();
    decalC = new g3d::Vector();
    decalD = new g3d::Vector();
    reflectPlane = new g3d::Vector();
    tmpPoint = new g2d::col::Point(0, 0);
    rtFree = slots(32);
    rtFreeIdx = 0;
    // One pass binds at most four colour targets: the reflected lists, which could hold a
    // fifth, stop at four as well.
    opaqueTargets = slots(4);
    opaqueReflectedTargets = slots(std::min(5, 4));
    transparentTargets = slots(4);
    transparentReflectedTargets = slots(std::min(5, 4));
    onBeginDrawFn = [this](g2d::Drawable* obj) { return onBeginDraw(obj); };
    return this;
}

void LightedLayers::clean() {
    removeChildren();
    depthMap->clear();
    if (depthBuffer) {
        depthBuffer->dispose();
        depthBuffer = nullptr;
    }
}

// -- tree --

void LightedLayers::addChildAt(g2d::Object* child, rt::Int layer) {
    g2d::Layers::addChildAt(child, layer);
    child->setParentContainer(this);
    needRebuildDepthMap = true;
}

void LightedLayers::under(g2d::Object* child) {
    g2d::Layers::under(child);
    needRebuildDepthMap = true;
}

void LightedLayers::over(g2d::Object* child) {
    g2d::Layers::over(child);
    needRebuildDepthMap = true;
}

void LightedLayers::contentChanged(g2d::Object* child) { needRebuildDepthMap = true; }

// -- per frame --

void LightedLayers::sync(g2d::RenderContext* ctx) {
    PointLight::nupdated = 0;
    PointLight::nvisible = 0;
    // Deferred sprites register again during their own sync.
    deferreds->first = nullptr;
    deferreds->last = nullptr;
    g2d::Layers::sync(ctx);
    if (needRebuildDepthMap) {
        depthMap->build(this);
        needRebuildDepthMap = false;
    }
    lightVisibility->postUpdate();
}

void LightedLayers::drawRec(g2d::RenderContext* ctx) {
    if (!visible) return;
    Section timed(u"LightedLayers_drawRec");
    Section setup(u"LightedLayers_drawRec_setup_render");
    this->ctx = ctx;
    gameBaseShader = dynamic_cast<shader::Base2d*>(ctx->baseShader);
    if (!gameBaseShader) throw rt::Error(u"The lit layers draw with the game's sprite base shader");
    defaultState->manager = ctx->manager;
    refreshPos();

    // The rendered area in local units, with one unit of margin.
    rt::Int x = -ceilInt(absX / matA + 1);
    rt::Int y = -ceilInt(absY / matD + 1);
    rt::Int w = ceilInt(ctx->curWidth / matA + 2);
    rt::Int h = ceilInt(ctx->curHeight / matD + 2);

    // Children draw in this object's local coordinates: the filter rows hold the inverse of
    // its absolute transform.
    g3d::Vector* fa = gameBaseShader->filterMatrixA__;
    g3d::Vector* fb = gameBaseShader->filterMatrixB__;
    g3d::Vector savedA(fa->x, fa->y, fa->z, fa->w);
    g3d::Vector savedB(fb->x, fb->y, fb->z, fb->w);
    rt::Float savedAlpha = ctx->globalAlpha;
    rt::Fn<bool(g2d::Drawable*)> savedOnBeginDraw = ctx->onBeginDraw;
    g2d::Object* savedInFilter = ctx->inFilter;
    rt::Float det = matA * matD - matB * matC;
    fa->set(matD / det, -matC / det, -(absX * matD - absY * matC) / det, 1);
    fb->set(-matB / det, matA / det, -(absY * matA - absX * matB) / det, 1);
    ctx->globalAlpha = 1;
    ctx->onBeginDraw = onBeginDrawFn;
    ctx->inFilter = this;

    // Targets only grow, so a smaller view reuses them.
    rt::Int tw = ceilInt(ctx->curWidth / std::min(minScale, matA) + 2);
    rt::Int th = ceilInt(ctx->curHeight / std::min(minScale, matD) + 2);
    maxWid = std::max(maxWid, tw);
    maxHei = std::max(maxHei, th);
    setup.end();
    g2d::Tile* tile = render(x, y, maxWid, maxHei, w, h);
    tile->dx = x;
    tile->dy = y;

    fa->set(savedA.x, savedA.y, savedA.z, savedA.w);
    fb->set(savedB.x, savedB.y, savedB.z, savedB.w);
    ctx->onBeginDraw = savedOnBeginDraw;
    ctx->inFilter = savedInFilter;
    ctx->globalAlpha = savedAlpha * alpha;

    // The lit picture replaces what lies below it.
    Section emit(u"LightedLayers_drawRec_emitTile");
    if (!g2d::Object::nullDrawable) g2d::Object::nullDrawable = new g2d::Drawable();
    g2d::Object::nullDrawable->blendMode = g2d::BlendMode::None;
    emitTile(ctx, tile);
    g2d::Object::nullDrawable->blendMode = g2d::BlendMode::Alpha;
    // Siblings drawn after this container see the parent's alpha, as after any node.
    ctx->globalAlpha = savedAlpha;
}

bool LightedLayers::onBeginDraw(g2d::Drawable* obj) {
    switch (blendFilter) {
    case BlendFilter::OnlyBg:
        if (obj->blendMode != g2d::BlendMode::None || !drawingBackground) return false;
        break;
    case BlendFilter::OnlyTransp:
        if (obj->blendMode == g2d::BlendMode::None) return false;
        break;
    case BlendFilter::OnlyOpaque:
        if (obj->blendMode != g2d::BlendMode::None || drawingBackground) return false;
        break;
    case BlendFilter::All: break;
    }
    shader::Base2d* base = gameBase();
    base->displaceOcc__ = obj->blendMode == g2d::BlendMode::Alpha ? 1 : 0;
    base->depthValue__ = depthMap->getLayerDepth(obj);
    base->zValue__ = depthMap->getObjectDepth(obj);
    return true;
}

void LightedLayers::setState(ContextState* state) {
    if (state->manager) {
        state->manager->globals = ctx->manager->globals;
        ctx->manager = state->manager;
    } else {
        ctx->manager = defaultState->manager;
    }
    blendFilter = state->blendFilter;
    ctx->front2back = state->front2back;
    ctx->killAlpha = state->killAlpha;
    ctx->pass->depth(state->depthWrite, state->depthTest);
    g3d::shader::Base2d* base = ctx->baseShader;
    base->isRelative__ = true;
    base->constModified = true;
    base->killAlpha__ = state->killAlpha;
    ctx->baseShaderList->next = nullptr;
    ctx->initShaders(ctx->baseShaderList);
}

void LightedLayers::renderDeferred(rt::Int mask) {
    rt::Int saved = deferredMask;
    deferredMask = mask;
    for (DeferredSprite* d = deferreds->first; d; d = d->next) {
        if ((d->groups & mask) == 0) continue;
        if (d->lightedLayers && (d->lightedLayers->deferredMask & d->groups) != 0) d->g2d::Object::drawRec(ctx);
    }
    deferredMask = saved;
}

void LightedLayers::calcFilterPos(g2d::col::Point* p) {
    g3d::Vector* a = ctx->baseShader->filterMatrixA__;
    g3d::Vector* b = ctx->baseShader->filterMatrixB__;
    rt::Float px = a->x * p->x + a->y * p->y + a->z;
    rt::Float py = b->x * p->x + b->y * p->y + b->z;
    p->x = px;
    p->y = py;
}

g2d::Tile* LightedLayers::render(rt::Int x, rt::Int y, rt::Int targetWidth, rt::Int targetHeight, rt::Int viewWidth,
                                 rt::Int viewHeight) {
    Section timed(u"LightedLayers_render");
    using g3d::mat::Filter;
    g3d::Engine* engine = ctx->engine;
    frameX = x;
    frameY = y;
    frameTargetWidth = targetWidth;
    frameTargetHeight = targetHeight;
    frameViewWidth = viewWidth;
    frameViewHeight = viewHeight;
    const rt::Int tw = targetWidth, th = targetHeight;

    // 1. Setup.
    Texture *color, *normalDepth, *glow, *layerDepth, *reflectDepth = nullptr, *reflectBg = nullptr;
    {
        Section s(u"LightedLayers_setup");
        captureCount = 0;
        for (rt::Int i = 0; i < rtFree->length(); i++) rtFree->set(i, nullptr);
        rtFreeIdx = 0;
        color = allocRenderTarget(tw, th);
        normalDepth = allocRenderTarget(tw, th);
        glow = allocRenderTarget(tw, th);
        layerDepth = allocRenderTarget(tw, th);
        if (hasReflect) reflectDepth = allocRenderTarget(tw, th);
        if (hasReflect && hasReflectBg) reflectBg = allocRenderTarget(tw, th);
        fillList(opaqueTargets, color, glow, normalDepth, layerDepth);
        fillList(opaqueReflectedTargets, color, glow, normalDepth, layerDepth);
        setGlobal(lightGBufferId, rt::Dyn(static_cast<rt::Object*>(normalDepth)));
        setGlobal(lightDepthScaleId, depthScale ? rt::Dyn(*depthScale) : rt::Dyn());
        setGlobal(lightAmbientId, rt::Dyn(static_cast<rt::Object*>(ambientLight)));
        setGlobal(lightDirVectorId, rt::Dyn(static_cast<rt::Object*>(dirLightVec)));
        setGlobal(lightShadowColId, rt::Dyn(static_cast<rt::Object*>(shadowColor)));
        if (hasReflect) {
            // The two rows in layer units, then in clip space.
            reflectPlane->set(reflectFarY, reflectNearY, 1 - 2 * (reflectFarY - y) / th, 1 - 2 * (reflectNearY - y) / th);
            setGlobal(reflectPlaneId, rt::Dyn(static_cast<rt::Object*>(reflectPlane)));
            setGlobal(reflectedDefaultId, rt::Dyn((reflectNearY - reflectedDefaultY) / (reflectNearY - reflectFarY)));
        }
    }

    // 2. Clear.
    {
        Section s(u"LightedLayers_clear");
        // Scatterers also draw in the ordinary passes, whenever the filter admits them.
        deferredMask = Scatterer::GROUP;
        setState(opaqueState);
        clearTarget(color, engine->backgroundColor, CLEAR_DEPTH);
        clearTarget(layerDepth, std::nullopt, CLEAR_DEPTH);
        // The glow target is written wherever something draws, and blurred in place at the end:
        // what it kept from the previous frame would come back brighter every frame.
        clearTarget(glow, CLEAR_COLOR_0, std::nullopt);
        if (hasReflect) clearTarget(reflectDepth, CLEAR_COLOR_1, std::nullopt);
    }

    // 3. Reflected background.
    if (hasReflect && hasReflectBg) {
        Section s(u"LightedLayers_reflect_bg");
        setState(bgState);
        pushAreaTargets(opaqueReflectedTargets);
        g2d::Object::drawRec(ctx);
        popArea(captureFrameRTs);
        g3d::pass::Copy::run(color, reflectBg, g2d::BlendMode::None);
        capture(color, u"water_reflect_sourceBG");
    }

    // 4. Opaque geometry, then the lightning.
    Texture* current = color;
    {
        Section s(u"LightedLayers_opaque_geometry");
        setState(opaqueState);
        pushAreaTargets(hasReflect ? opaqueReflectedTargets : opaqueTargets);
        g2d::Object::drawRec(ctx);
        popArea(captureFrameRTs);
        capture(color, u"unlit");
        capture(glow, u"opaqueGlow");
        capture(normalDepth, u"normals");
        capture(layerDepth, u"depth");
        if (lightningPos) {
            shader::LightningMask* l = lightningMaskFx->get_shader();
            l->texture__ = color;
            l->mask__ = layerDepth;
            l->effectIntensity__ = lightningAmount;
            l->shadowIntensity__ = lightningShadowIntensity;
            l->lightPos__->set(lightningPos->x, lightningPos->y, 0, 1);
            Texture* t = allocRenderTarget(tw, th);
            color->set_filter(Filter::Nearest);
            pushArea(t);
            lightningMaskFx->render();
            popArea(captureFrameRTs);
            releaseRenderTarget(color);
            current = t;
            capture(current, u"rim_output");
        }
    }

    // 5. Light accumulation: the point lights' volumes add their light.
    Texture* lightAccu = nullptr;
    {
        Section s(u"LightedLayers_light_accu");
        setState(lightState);
        lightAccu = ctx->textures->allocTarget(rt::String(), tw, th, false, gcore::PixelFormat::RGBA16F);
        lightAccu->depthBuffer = depthBuffer;
        normalDepth->set_filter(Filter::Nearest);
        pushArea(lightAccu);
        engine->clear(CLEAR_COLOR_BLACK);
        renderDeferred(Light::GROUP);
        popArea(captureFrameRTs);
        capture(lightAccu, u"lightAccu");
    }

    // 6. Splatters.
    Texture* splatter = nullptr;
    {
        Section s(u"LightedLayers_splatters");
        splatter = allocRenderTarget(tw, th);
        setState(normalState);
        pushArea(splatter);
        engine->clear(CLEAR_COLOR_0);
        renderDeferred(SplatterCont::GROUP);
        popArea(captureFrameRTs);
        capture(splatter, u"splatters");
    }

    // 7. Lights and fog.
    {
        Section s(u"LightedLayers_lights_fog");
        Texture* lit = allocRenderTarget(tw, th);
        for (Texture* t : {current, normalDepth, lightAccu, splatter}) t->set_filter(Filter::Nearest);
        pushArea(lit);
        shader::CombineLight* c = lightCombine->get_shader();
        c->colorTex__ = current;
        c->depthTex__ = normalDepth;
        c->lightTex__ = lightAccu;
        c->splatterTex__ = splatter;
        c->time__ = gameTime();
        c->ambient__ = ambientLight;
        c->enableLights__ = enableLights;
        c->constModified = true;
        c->lightFactor__ = lightFactor;
        c->viewport__->set(x, y, tw, th);
        c->fogScale__ = fogFactor;
        c->fogColor__->set(fogColor->x, fogColor->y, fogColor->z, fogColor->w);
        lightCombine->render();
        popArea(captureFrameRTs);
        capture(lit, u"lightCombined");
        releaseRenderTarget(current);
        releaseRenderTarget(splatter);
        current = lit;
    }

    // 8. Blended objects from here on (the darkness removers too).
    setState(transpState);

    // 9. Darkness.
    {
        Section s(u"LightedLayers_darkness");
        if (level && level->hasDarkness()) {
            Texture* mask = allocRenderTarget(tw, th);
            mask->set_filter(Filter::Linear);
            pushArea(mask);
            engine->clear(CLEAR_COLOR_BLACK);
            renderDeferred(DarknessRemover::GROUP);
            popArea(captureFrameRTs);
            capture(mask, u"darkness");
            Texture* result = allocRenderTarget(tw, th);
            current->set_filter(Filter::Nearest);
            shader::Darkness* d = darknessFx->get_shader();
            d->srcTex__ = current;
            d->bplTex__ = mask;
            d->time__ = gameTime();
            d->viewport__->set(x, y, tw, th);
            d->depthTex__ = normalDepth;
            pushArea(result);
            darknessFx->render();
            popArea(true);
            releaseRenderTarget(current);
            releaseRenderTarget(mask);
            current = result;
        }
        capture(current, u"output_darkness");
        releaseRenderTarget(normalDepth);
    }

    // 10. Blended objects, unlit, straight into the lit picture.
    Texture *occlusion, *displace;
    rt::Array<Texture*>* transparent = hasReflect ? transparentReflectedTargets : transparentTargets;
    {
        Section s(u"LightedLayers_glow_lscat_disp");
        occlusion = allocRenderTarget(tw, th);
        displace = allocRenderTarget(tw, th);
        fillList(transparentTargets, current, displace, glow, occlusion);
        fillList(transparentReflectedTargets, current, displace, glow, occlusion);
        clearTarget(occlusion, CLEAR_COLOR_1, std::nullopt);
        clearTarget(displace, CLEAR_COLOR_DISPLACE, std::nullopt);
        pushAreaTargets(transparent);
        g2d::Object::drawRec(ctx);
        popArea(captureFrameRTs);
        capture(current, u"alpha_output");
    }

    // 11. Glow.
    {
        Section s(u"LightedLayers_glow");
        glow->set_filter(Filter::Linear);
        glowBlurPass->apply(ctx, glow);
        capture(glow, u"glow_blurred");
        g3d::pass::Copy::run(glow, current, g2d::BlendMode::Add);
    }

    // 12. Water reflections.
    {
        Section s(u"LightedLayers_SSReflection");
        setState(normalState);
        if (hasReflect) {
            Texture* water = allocRenderTarget(tw, th);
            g3d::pass::Copy::run(current, water);
            Texture* bg = hasReflectBg ? reflectBg : current;
            setGlobal(reflectDepthId, rt::Dyn(static_cast<rt::Object*>(reflectDepth)));
            setGlobal(reflectColorId, rt::Dyn(static_cast<rt::Object*>(current)));
            setGlobal(reflectBgColorId, rt::Dyn(static_cast<rt::Object*>(bg)));
            for (Texture* t : {reflectDepth, current, bg}) t->set_filter(Filter::Nearest);
            pushArea(water);
            renderDeferred(Water::GROUP);
            popArea(true);
            releaseRenderTarget(current);
            current = water;
            transparentTargets->set(0, current);
            transparentReflectedTargets->set(0, current);
            capture(reflectDepth, u"water_reflect_sourceDepth");
            capture(current, u"water_reflect_result");
        }
    }

    // 13. Top effects.
    {
        Section s(u"LightedLayers_transp_topFX");
        setState(transpState);
        pushAreaTargets(transparent);
        renderDeferred(TopFx::GROUP);
        popArea(captureFrameRTs);
        capture(current, u"topfx_output");
        capture(displace, u"displace");
        capture(glow, u"glow");
        capture(occlusion, u"lscatocc");
        releaseRenderTarget(glow);
    }

    // 14. Light scattering, at half resolution, one pass per scatterer.
    {
        Section s(u"LightedLayers_scatter");
        setState(normalState);
        for (DeferredSprite* d = deferreds->first; d; d = d->next) {
            if ((d->groups & Scatterer::GROUP) == 0) continue;
            auto* sc = dynamic_cast<Scatterer*>(d);
            if (!sc) continue;
            Texture* source = allocRenderTarget(tw, th);
            Texture* half = ctx->textures->allocTarget(rt::String(), tw / 2, th / 2, false);
            Texture* processed = ctx->textures->allocTarget(rt::String(), tw / 2, th / 2, false);
            for (Texture* t : {half, processed, occlusion, source}) t->set_filter(Filter::Linear);
            pushArea(source);
            engine->clear(sc->skyColor);
            if (sc->lightedLayers && (sc->lightedLayers->deferredMask & sc->groups) != 0) sc->g2d::Object::drawRec(ctx);
            popArea(captureFrameRTs);
            g3d::pass::Copy::run(source, half, g2d::BlendMode::None);
            g3d::pass::Copy::run(occlusion, half, g2d::BlendMode::Multiply);
            commonBlurPass->apply(ctx, half);
            capture(half, u"scatter_source");
            shader::Scatter* scatter = scatterFx->get_shader();
            scatter->texture__ = half;
            scatter->exposure__ = sc->exposure;
            scatter->decay__ = sc->decay;
            scatter->density__ = sc->density;
            scatter->weight__ = sc->weight;
            tmpPoint->x = sc->absX + sc->offsetX;
            tmpPoint->y = sc->absY + sc->offsetY;
            calcFilterPos(tmpPoint);
            scatter->lightPos__->set((tmpPoint->x - x) / tw, (tmpPoint->y - y) / th, 0, 1);
            ctx->pushTarget(processed, x, y, tw, th);
            setZone();
            scatterFx->render();
            popArea(captureFrameRTs);
            capture(processed, u"scatter_processed");
            g3d::pass::Copy::run(processed, current, g2d::BlendMode::Add);
            releaseRenderTarget(source);
            capture(current, u"scatter_combined");
        }
        releaseRenderTarget(occlusion);
    }

    // 15. Displacement.
    {
        Section s(u"LightedLayers_displace");
        displace->set_filter(Filter::Nearest);
        shader::Displacement* d = displaceFx->get_shader();
        d->normalMap__ = displace;
        d->displacement__->set(6.0 / tw, 6.0 / th, 0, 1);
        Texture* result = allocRenderTarget(tw, th);
        current->set_filter(Filter::Nearest);
        d->texture__ = current;
        pushArea(result);
        displaceFx->render();
        popArea(true);
        releaseRenderTarget(current);
        releaseRenderTarget(displace);
        current = result;
    }

    // 16. Post-processing, skipped when no effect is on.
    {
        Section s(u"LightedLayers_postProcessing");
        const rt::Float eps = 0.00001;
        bool vhsHeld = level && level->hasVhsCooldown();
        shader::PostProcessing* p = postProcessing->get_shader();
        p->enableChromaticAberration__ = chromaticAberration > eps;
        p->enableDesaturation__ = desatAmount > eps;
        p->enableGlitch__ = glitchAmount > eps;
        p->enableVhs__ = vhsHeld || vhsHShift > eps;
        p->enableDecal__ = decalAlpha > 0;
        p->enableCropping__ = croppingRatio > 0;
        p->enableFlipX__ = flipX;
        p->enableFlipY__ = flipY;
        p->enableVignette__ = vignetteAmount > 0;
        p->constModified = true;
        bool any = p->enableChromaticAberration__ || p->enableDesaturation__ || p->enableGlitch__ || p->enableVhs__ ||
                   p->enableDecal__ || p->enableCropping__ || p->enableFlipX__ || p->enableFlipY__ ||
                   p->enableVignette__;
        if (any) {
            current->set_filter(Filter::Nearest);
            p->time__ = gameTime();
            p->maxUV__->set(static_cast<rt::Float>(viewWidth) / maxWid, static_cast<rt::Float>(viewHeight) / maxHei, 0, 1);
            p->texture__ = current;
            p->caAmount__ = chromaticAberration / th;
            p->desatAmount__ = desatAmount;
            p->desatKeepColor__->set(desatKeepColor->x, desatKeepColor->y, desatKeepColor->z, desatKeepColor->w);
            p->inputScale__->set(1.0 / tw, 1.0 / th, 0, 1);
            p->decalAlpha__ = decalAlpha;
            for (auto [to, from] : {std::pair{p->decalA__, decalA}, {p->decalB__, decalB}, {p->decalC__, decalC},
                                    {p->decalD__, decalD}})
                to->set(from->x, from->y, from->z, from->w);
            if (p->enableGlitch__) {
                if (!glitchNoise) {
                    glitchNoise = gcore::Res::get_loader()->loadCache<gcore::res::Image>(u"rgbNoise.png")->toTexture();
                    glitchNoise->set_wrap(g3d::mat::Wrap::Repeat);
                    glitchNoise->set_filter(Filter::Nearest);
                }
                p->glitchTexture__ = glitchNoise;
                p->glitchAmount__ = glitchAmount;
                p->glitchScale__->set(1.0 / glitchNoise->width, 1.0 / glitchNoise->height, 0, 1);
            }
            if (p->enableVhs__) {
                p->vShiftScale__ = vhsHeld ? 5 : 0;
                p->hShiftScale__ = vhsHeld ? 0.8 : vhsHShift;
                if (!noiseTex) noiseTex = loadRepeated(u"rgbNoise.png", true);
                p->noiseTexture__ = noiseTex;
            }
            if (p->enableCropping__) {
                p->croppingStep__ = croppingStep;
                p->croppingRatio__ = croppingRatio;
                p->croppingWidthFactor__ = croppingWidthFactor;
                p->croppingHeightFactor__ = croppingHeightFactor;
            }
            if (p->enableVignette__) {
                if (!smokeMask) smokeMask = loadRepeated(u"smokeMask.jpg", true);
                p->vignetteAmount__ = vignetteAmount;
                p->vignetteZudeArea__ = 0.5;
                p->vignetteMaxArea__ = 0;
                p->vignetteColor__->set(33 / 255.0, 117 / 255.0, 212 / 255.0, 0);
                p->vignetteTexture__ = smokeMask;
                p->vignetteIsAnimated__ = vignetteIsAnimated ? 1 : 0;
            }
            Texture* final = allocRenderTarget(tw, th);
            engine->pushTarget(final);
            postProcessing->render();
            engine->popTarget();
            releaseRenderTarget(current);
            current = final;
        }
    }

    // 17. Whole-view blur.
    if (postBlurPass) {
        Section s(u"LightedLayers_postBlur");
        postBlurPass->apply(ctx, current);
    }

    // 18. The tile.
    capture(current, u"final");
    setState(defaultState);
    current->set_filter(Filter::Nearest);
    captureFrameRTs = false;
    Section s(u"LightedLayers_tileFromTexture");
    return g2d::Tile::fromTexture(current);
}

rt::Float LightedLayers::gameTime() { return level ? level->getGameTime() : 0; }

// -- render targets --

Texture* LightedLayers::allocRenderTarget(rt::Int width, rt::Int height) {
    Texture* t;
    if (rtFreeIdx > 0) {
        rtFreeIdx--;
        t = (*rtFree)[rtFreeIdx];
    } else {
        t = ctx->textures->allocTarget(rt::String(), width, height, false);
    }
    if (!depthBuffer || depthBuffer->width != width || depthBuffer->height != height || depthBuffer->isDisposed()) {
        if (depthBuffer && !depthBuffer->isDisposed()) depthBuffer->dispose();
        depthBuffer = new g3d::mat::DepthBuffer(width, height);
    }
    t->depthBuffer = depthBuffer;
    return t;
}

void LightedLayers::releaseRenderTarget(Texture* t) {
    if (rtFreeIdx < rtFree->length())
        rtFree->set(rtFreeIdx, t);
    else
        rtFree->push(t);
    rtFreeIdx++;
}

void LightedLayers::saveRenderTarget(Texture* t, const rt::String& name) {
    char buf[4096];
    rt::String cwd = getcwd(buf, sizeof buf) ? rt::String::fromUtf8(buf) : rt::String(u".");
    rt::String dir = cwd + u"/capture/";
    rt::File::createDirectory(dir);
    rt::String number = rt::String::ofInt(captureCount++);
    if (number.length() < 2) number = u"0" + number;
    rt::String path = dir + number + u"_" + name + u".png";
    tool::LogUtils::logInformation(u"capture : " + path);
    gcore::Pixels* px = t->capturePixels();
    if (px->bytesPerPixel != 4) return;
    rt::Int alphaAt = px->innerFormat == gcore::PixelFormat::ARGB ? 0 : 3;
    rt::Int n = px->width * px->height;
    for (rt::Int i = 0; i < n; i++) px->bytes->set(px->offset + i * 4 + alphaAt, 0xFF);
    rt::File::saveBytes(path, px->toPNG());
}

// -- settings --

void LightedLayers::set_blur(rt::Int b) {
    postBlurPass = b <= 0 ? nullptr : new g3d::pass::Blur(std::min(8 * b, 40), 1.0, 0.3, 1.0);
    blur = b;
}

// -- helpers --

shader::Base2d* LightedLayers::gameBase() const {
    if (!gameBaseShader) throw rt::Error(u"The lit layers draw with the game's sprite base shader");
    return gameBaseShader;
}

void LightedLayers::setGlobal(rt::Int id, const rt::Dyn& value) { ctx->manager->globals->map->set(id, value); }

void LightedLayers::pushArea(Texture* t) {
    ctx->pushTarget(t, frameX, frameY, frameTargetWidth, frameTargetHeight);
    setZone();
}

void LightedLayers::pushAreaTargets(rt::Array<Texture*>* list) {
    RenderContextExtender::pushTargets(ctx, list, frameX, frameY, frameTargetWidth, frameTargetHeight);
    setZone();
}

void LightedLayers::setZone() {
    // A view smaller than the targets gets a wider margin.
    rt::Int zw = frameViewWidth == frameTargetWidth ? frameViewWidth + 2 : frameViewWidth + 8;
    rt::Int zh = frameViewHeight == frameTargetHeight ? frameViewHeight + 2 : frameViewHeight + 8;
    ctx->setRenderZone(-matD, -matD, matD * zw, matD * zh);
}

void LightedLayers::resetZone() {
    ctx->hasRenderZone = false;
    ctx->engine->setRenderZone();
}

void LightedLayers::popArea(bool restore) {
    resetZone();
    ctx->popTarget(restore);
}

void LightedLayers::clearTarget(Texture* t, std::optional<rt::Int> color, std::optional<rt::Float> depth) {
    g3d::Engine* engine = ctx->engine;
    engine->pushTarget(t);
    engine->setRenderZone(0, -1, frameViewWidth + 2, frameViewHeight + 2);
    engine->clear(color, depth);
    engine->popTarget();
}

void LightedLayers::capture(Texture* t, const char16_t* name) {
    if (captureFrameRTs) saveRenderTarget(t, rt::String::fromUnits(name));
}

Texture* LightedLayers::loadRepeated(const rt::String& path, bool nearest) {
    Texture* t = gcore::Res::load(path)->toTexture();
    t->set_wrap(g3d::mat::Wrap::Repeat);
    if (nearest) t->set_filter(g3d::mat::Filter::Nearest);
    return t;
}

}  // namespace light
