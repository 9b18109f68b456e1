#include "tool/DebugScrollingGraph.h"

#include <gtest/gtest.h>

#include "Boot.h"
#include "g2d/SceneShot.h"
#include "gcore/MainEvent.h"
#include "rt/Clock.h"

namespace {

// Plots the values of a script, one per pass.
class Scripted : public tool::DebugScrollingGraph {
public:
    static Scripted* create(g2d::Object* parent, rt::Int count, std::initializer_list<rt::Float> values) {
        auto* g = new Scripted();
        g->construct(parent, count);
        for (rt::Float v : values) g->script->push(v);
        return g;
    }
    rt::Float getValueNow() override { return (*script)[next++]; }
    rt::Array<rt::Float>* script = new rt::Array<rt::Float>();
    rt::Int next = 0;
};

class tool_DebugScrollingGraph : public gltest::SceneShot {
protected:
    void TearDown() override {
        Boot::ME = nullptr;
        tool::DebugScrollingGraph::enabled = false;
        tool::DebugScrollingGraph::fpsGraph = tool::DebugScrollingGraph::fxGraph = nullptr;
        SceneShot::TearDown();
    }
    // The picture's row y is scene y.
    static gltest::Rgba px(gcore::Pixels* p, rt::Int x, rt::Int y) { return gltest::at(p, x, y); }
};

}  // namespace

// Eight bars of 2 pixels: after three passes the three newest bars stand at the right edge
// (pixels 10 to 16), oldest first, each as tall as its value, orange from the threshold on.
TEST_F(tool_DebugScrollingGraph, NewestBarsScrollInAtTheRightEdgeAndTurnOrangeAtTheThreshold) {
    auto* g = Scripted::create(scene, 8, {20, 40, 30});
    g->highThreshold = 30;
    for (int i = 0; i < 3; i++) g->afterPresent();
    EXPECT_EQ(g->histogramX, 10);
    EXPECT_DOUBLE_EQ(g->get_x(), -6);
    gcore::Pixels* p = shot();
    struct Case {
        rt::Int x, height;
        bool orange;
    };
    for (Case c : {Case{10, 20, false}, Case{12, 40, true}, Case{14, 30, true}}) {
        for (rt::Int col : {c.x, c.x + 1}) {
            gltest::Rgba in = px(p, col, c.height - 1);
            gltest::Rgba below = px(p, col, c.height + 1);
            EXPECT_GT(in.r, 100) << "bar at " << col;
            EXPECT_EQ(below.r, 0) << "nothing below the bar at " << col;
            if (c.orange) {
                EXPECT_NEAR(in.g, in.r * 0.7, 3) << col;
                EXPECT_NEAR(in.b, in.r * 0.2, 3) << col;
            } else {
                EXPECT_EQ(in.g, in.r) << col;
                EXPECT_EQ(in.b, in.r) << col;
            }
        }
        // Fainter at the top than at the bottom.
        EXPECT_LT(px(p, c.x, 0).r, px(p, c.x, c.height - 1).r) << c.x;
    }
    // Older bars have no height yet, and nothing is drawn right of the newest bar.
    for (rt::Int x : {0, 5, 9, 16, 20}) EXPECT_EQ(px(p, x, 1).r, 0) << x;
}

// Nine passes over eight bars: the first bar is reused for the newest value at the right edge.
TEST_F(tool_DebugScrollingGraph, BarsAreReusedOncePerRound) {
    auto* g = Scripted::create(scene, 8, {1, 2, 3, 4, 5, 6, 7, 8, 50});
    for (int i = 0; i < 9; i++) g->afterPresent();
    gcore::Pixels* p = shot();
    EXPECT_GT(px(p, 14, 49).r, 100);
    EXPECT_EQ(px(p, 14, 51).r, 0);
    EXPECT_GT(px(p, 12, 7).r, 100) << "the value before it";
    EXPECT_EQ(px(p, 12, 9).r, 0);
}

TEST_F(tool_DebugScrollingGraph, FrameGraphPlotsTheTimeBetweenPasses) {
    rt::Clock::setManual(10);
    auto* g = tool::FrameProfilerRealTime::create(scene, 4);
    EXPECT_DOUBLE_EQ(g->getValueNow(), 9) << "the first sample counts from 1 s";
    rt::Clock::advance(0.02);
    EXPECT_NEAR(g->getValueNow(), 0.02, 1e-9);
    rt::Clock::setReal();
    g->shutdown();
}

// Toggling twice leaves the application scene as it was and the main loop without the graphs.
TEST_F(tool_DebugScrollingGraph, ToggleShowsBothGraphsAndTakesThemAwayAgain) {
    Boot::ME = new Boot();
    Boot::ME->s2d = scene;
    rt::Int before = scene->getObjectsCount();
    tool::DebugScrollingGraph::toggle();
    ASSERT_TRUE(tool::DebugScrollingGraph::enabled);
    auto* fps = tool::DebugScrollingGraph::fpsGraph;
    auto* fx = tool::DebugScrollingGraph::fxGraph;
    ASSERT_TRUE(fps && fx);
    EXPECT_EQ(fps->getScene(), scene);
    EXPECT_EQ(fx->getScene(), scene);
    EXPECT_EQ(fps->nQuads, 450);
    EXPECT_NEAR(fps->highThreshold, 1.0 / 58, 1e-15);
    EXPECT_DOUBLE_EQ(fps->get_scaleY(), 5000);
    EXPECT_DOUBLE_EQ(fx->highThreshold, 1700);
    EXPECT_DOUBLE_EQ(fx->get_scaleY(), 0.17578125);
    EXPECT_DOUBLE_EQ(fx->get_y(), 360);
    EXPECT_FALSE(fps->mainLoopEvent->isStopped());
    EXPECT_EQ(fps->mainLoopEvent->priority, 16777215);
    EXPECT_EQ(fx->getValueNow(), 0) << "no running level";

    tool::DebugScrollingGraph::toggle();
    EXPECT_FALSE(tool::DebugScrollingGraph::enabled);
    EXPECT_EQ(tool::DebugScrollingGraph::fpsGraph, nullptr);
    EXPECT_EQ(tool::DebugScrollingGraph::fxGraph, nullptr);
    EXPECT_EQ(scene->getObjectsCount(), before);
    EXPECT_TRUE(fps->mainLoopEvent->isStopped());
    EXPECT_TRUE(fx->mainLoopEvent->isStopped());
}

// The particle graph reads the running level's pool once the game provides it.
TEST_F(tool_DebugScrollingGraph, ParticleGraphReadsTheRunningLevelsPool) {
    auto* g = tool::ParticleProfilerRealTime::create(scene, 4);
    tool::ParticleProfilerRealTime::runningLevelParticles = [] { return rt::Int{1234}; };
    EXPECT_EQ(g->getValueNow(), 1234);
    tool::ParticleProfilerRealTime::runningLevelParticles = nullptr;
    EXPECT_EQ(g->getValueNow(), 0);
    g->shutdown();
}

// A graph without bars has nothing to scroll or draw: its passes and its drawing do nothing.
TEST_F(tool_DebugScrollingGraph, AGraphWithoutBarsDrawsNothing) {
    auto* g = Scripted::create(scene, 0, {5, 5});
    g->afterPresent();
    g->afterPresent();
    EXPECT_EQ(g->next, 0) << "no value is read";
    EXPECT_EQ(g->buffer, nullptr);
    gcore::Pixels* p = shot();
    EXPECT_EQ(gltest::at(p, 0, 0).r, 0);
    g->shutdown();
}
