#pragma once
// An on-screen bar graph for diagnosing the game while it runs: one bar per main-loop pass, the
// newest at the right edge, older bars scrolling left. A bar is drawn white, or orange once its
// value reaches `highThreshold`. The two kinds below plot the real frame time and the number of
// live effect particles; `toggle` shows or hides both.
#include "g2d/Drawable.h"
#include "rt/Array.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
}
namespace gcore {
class MainEvent;
}
namespace g2d {
class Tile;
}

namespace tool {

class DebugScrollingGraph : public g2d::Drawable {
public:
    static constexpr rt::Int BARS = 450;
    static constexpr rt::Int MAIN_LOOP_PRIORITY = 16777215;  // before anything else of the pass

    // -- life cycle --
    // A graph of `count` bars of zero height, 2 pixels wide each, placed in the application's 2D
    // scene (under `parent` when there is no application), stepped by its own main-loop event.
    static DebugScrollingGraph* create(g2d::Object* parent, rt::Int count) {
        return (new DebugScrollingGraph())->construct(parent, count);
    }
    // Takes the graph off the screen and out of the main loop.
    void shutdown();

    // -- per pass --
    // The value of the newest bar.
    virtual rt::Float getValueNow();
    // Scrolls by one bar, plots getValueNow and uploads the vertices.
    void afterPresent();

    // -- vertices --
    void setVertex(rt::Int i, rt::Float x, rt::Float y, rt::Float r, rt::Float g, rt::Float b, rt::Float a);
    // Bar i: its top (y) at alpha 0.3, its bottom (y + h) at alpha 0.8.
    void setQuad(rt::Int i, rt::Float x, rt::Float y, rt::Float w, rt::Float h, rt::Float r, rt::Float g, rt::Float b);

    // -- drawing --
    void draw(g2d::RenderContext* ctx) override;

    // -- both graphs at once --
    // Shows the frame-time and particle graphs, or takes them away.
    static void toggle();
    static inline bool enabled = false;
    static inline DebugScrollingGraph* fpsGraph = nullptr;
    static inline DebugScrollingGraph* fxGraph = nullptr;

    rt::Int histogramX = 0;            // bar units: x of the newest bar
    rt::Float highThreshold = 1000;    // values at or above it are drawn orange
    gcore::MainEvent* mainLoopEvent = nullptr;
    g2d::Tile* tile = nullptr;         // white: the bars' texture
    rt::Array<float>* fbuf = nullptr;  // 4 vertices per bar of x, y, u, v, r, g, b, a
    g3d::Buffer* buffer = nullptr;
    rt::Int nQuads = 0;

protected:
    DebugScrollingGraph* construct(g2d::Object* parent, rt::Int count);

private:
    void upload();
};

// The time between two main-loop passes, in seconds.
class FrameProfilerRealTime : public DebugScrollingGraph {
public:
    static constexpr rt::Float HIGH_THRESHOLD = 1.0 / 58;
    static constexpr rt::Float Y_SCALE = 5000;
    static FrameProfilerRealTime* create(g2d::Object* parent, rt::Int count) {
        auto* g = new FrameProfilerRealTime();
        g->construct(parent, count);
        return g;
    }
    rt::Float getValueNow() override;

    rt::Float last = 1;  // clock seconds of the previous sample
};

// The live particles of the running level's effect pool.
class ParticleProfilerRealTime : public DebugScrollingGraph {
public:
    static constexpr rt::Float HIGH_THRESHOLD = 1700;
    static constexpr rt::Float Y_SCALE = 0.17578125;
    static constexpr rt::Float Y = 360;
    static ParticleProfilerRealTime* create(g2d::Object* parent, rt::Int count) {
        auto* g = new ParticleProfilerRealTime();
        g->construct(parent, count);
        return g;
    }
    rt::Float getValueNow() override;

    // The running level's count of particles in use; none until the game and its levels exist,
    // which is the answer for "no running level": 0.
    static inline rt::Fn<rt::Int()> runningLevelParticles;
};

}  // namespace tool
