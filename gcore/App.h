#pragma once
// The application base: the game's boot class derives from it and overrides its five virtual
// operations. Constructing it starts the platform (SDL, window, renderer); once the renderer is
// ready, setup builds the scenes, loads assets, calls init, runs the first frame and hands the
// frame function to the loop. Each frame advances the timer, calls update and renders the 3D
// scene and then the 2D scene.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Scene;
}
namespace g3d {
class Engine;
}
namespace g3d::scene {
class Scene;
}

namespace gcore {

class SceneEvents;

class App : public rt::Object {
public:
    // -- life cycle --
    // Starts the platform at once (see start).
    App();
    // Builds the scenes and starts the first frame; runs once, when the engine is ready.
    void setup();
    // Calls onLoaded at once; an application that loads first calls it when it is done, and
    // until then window resizes reach the 2D scene but not onResize.
    virtual void loadAssets(rt::Fn<void()> onLoaded);
    static void staticHandler();

    // -- overridden by the game --
    // After every window resize that happens after init.
    virtual void onResize();
    // Renders the 3D scene, then the 2D scene.
    virtual void render(g3d::Engine* e);
    // Once, after loadAssets has completed.
    virtual void init();
    // One frame: timer, scene events, update, render; nothing while in the background.
    virtual void mainLoop();
    // The game's per-frame update with the frame time in seconds.
    virtual void update(rt::Float dt);

    g3d::Engine* engine = nullptr;
    g3d::scene::Scene* s3d = nullptr;   // rendered first
    g2d::Scene* s2d = nullptr;          // rendered last
    SceneEvents* sevents = nullptr;     // event router over both scenes, the 2D scene asked first
    bool isDisposed = false;            // stops the frame before update and before rendering

protected:
    // An application object that starts nothing yet: a subclass that sets itself up first calls
    // start itself, and tests drive one without a window.
    struct Unstarted {};
    explicit App(Unstarted) {}
    // Starts the platform (SDL, window, renderer), or adopts the renderer that already exists;
    // setup runs once the renderer is ready.
    void start();
};

}  // namespace gcore
