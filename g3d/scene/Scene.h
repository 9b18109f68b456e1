#pragma once
// The 3D scene of the application, drawn before the 2D scene. The game draws nothing in 3D: the
// scene stays empty, rendering it only moves its context's time on, and as a scene of the event
// router it holds no object that could take an event and has no listeners.
#include "gcore/InteractiveScene.h"
#include "rt/Object.h"

namespace g3d {
class Engine;
}
namespace g3d::impl {
class RenderContext;
}

namespace g3d::scene {

class Scene : public rt::Object, public gcore::InteractiveScene {
public:
    Scene();
    void render(Engine* engine);

    // -- events --
    void setEvents(gcore::SceneEvents* events) override;
    gcore::Interactive* handleEvent(gcore::Event* e, gcore::Interactive* last) override;
    void dispatchEvent(gcore::Event* e, gcore::Interactive* to) override;
    void dispatchListeners(gcore::Event* e) override;
    bool isInteractiveVisible(gcore::Interactive* i) override;

    impl::RenderContext* ctx = nullptr;
    gcore::SceneEvents* events = nullptr;  // the router the scene is registered with
};

}  // namespace g3d::scene
