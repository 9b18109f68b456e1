#include "tool/DebugScrollingGraph.h"

#include "Boot.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/MemoryManager.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "rt/Clock.h"

namespace tool {

DebugScrollingGraph* DebugScrollingGraph::construct(g2d::Object* parent, rt::Int count) {
    highThreshold = 1000;
    g2d::Drawable::construct(parent);
    color = new g3d::Vector(1, 1, 1, 1);
    histogramX = count - 1;
    set_scaleX(2);
    nQuads = count;
    tile = g2d::Tile::fromColor(0xFFFFFF);
    fbuf = new rt::Array<float>(count * 32);
    for (rt::Int i = 0; i < count; i++) setQuad(i, i, 0, 1, 0, 0, 1, 1);
    if (count > 0) {
        buffer = g3d::Buffer::ofFloats(fbuf, 8, {g3d::BufferFlag::Dynamic, g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
        upload();
    }
    if (Boot::ME && Boot::ME->s2d) Boot::ME->s2d->addChildAt(this, 0);
    mainLoopEvent = gcore::MainLoop::add([this] { afterPresent(); }, MAIN_LOOP_PRIORITY);
    return this;
}

void DebugScrollingGraph::shutdown() {
    remove();
    if (mainLoopEvent) mainLoopEvent->stop();
}

rt::Float DebugScrollingGraph::getValueNow() { return 0; }

void DebugScrollingGraph::afterPresent() {
    if (nQuads <= 0) return;
    rt::Int u = histogramX;
    histogramX = u + 1;
    set_x(scaleX * (nQuads - u - 2));
    rt::Float v = getValueNow();
    bool high = v >= highThreshold;
    setQuad((u + 1) % nQuads, histogramX, 0, 1, v, 1, high ? 0.7 : 1, high ? 0.2 : 1);
    upload();
}

void DebugScrollingGraph::setVertex(rt::Int i, rt::Float x, rt::Float y, rt::Float r, rt::Float g, rt::Float b,
                                    rt::Float a) {
    rt::Int p = i * 8;
    const float f[8] = {static_cast<float>(x), static_cast<float>(y), 0, 0, static_cast<float>(r),
                        static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
    for (float v : f) fbuf->set(p++, v);
}

void DebugScrollingGraph::setQuad(rt::Int i, rt::Float x, rt::Float y, rt::Float w, rt::Float h, rt::Float r,
                                  rt::Float g, rt::Float b) {
    setVertex(i * 4, x, y, r, g, b, 0.3);
    setVertex(i * 4 + 1, x + w, y, r, g, b, 0.3);
    setVertex(i * 4 + 2, x, y + h, r, g, b, 0.8);
    setVertex(i * 4 + 3, x + w, y + h, r, g, b, 0.8);
}

void DebugScrollingGraph::draw(g2d::RenderContext* ctx) {
    if (!buffer || buffer->isDisposed() || nQuads <= 0) return;
    if (!ctx->beginDrawObject(this, tile->innerTex)) return;
    ctx->engine->renderBuffer(buffer, ctx->engine->mem->quadIndexes, 2, 0, nQuads * 2);
}

void DebugScrollingGraph::toggle() {
    if (enabled) {
        fpsGraph->shutdown();
        fxGraph->shutdown();
        fpsGraph = fxGraph = nullptr;
        enabled = false;
        return;
    }
    auto* fps = FrameProfilerRealTime::create(nullptr, BARS);
    fps->last = 1;
    fps->highThreshold = FrameProfilerRealTime::HIGH_THRESHOLD;
    fps->set_scaleY(FrameProfilerRealTime::Y_SCALE);
    auto* fx = ParticleProfilerRealTime::create(nullptr, BARS);
    fx->highThreshold = ParticleProfilerRealTime::HIGH_THRESHOLD;
    fx->set_scaleY(ParticleProfilerRealTime::Y_SCALE);
    fx->set_y(ParticleProfilerRealTime::Y);
    fpsGraph = fps;
    fxGraph = fx;
    enabled = true;
}

void DebugScrollingGraph::upload() {
    if (buffer && !buffer->isDisposed()) buffer->uploadVector(fbuf, 0, nQuads * 4);
}

rt::Float FrameProfilerRealTime::getValueNow() {
    rt::Float now = rt::Clock::stamp();
    rt::Float v = now - last;
    last = now;
    return v;
}

rt::Float ParticleProfilerRealTime::getValueNow() {
    return runningLevelParticles.isNull() ? 0 : runningLevelParticles();
}

}  // namespace tool
