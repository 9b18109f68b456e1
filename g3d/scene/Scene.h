#pragma once
// The root of the 3D scene: owns the camera, the light system, the renderer and the render
// context, renders the tree each frame it is asked to, and is one of the scenes of the
// application's event router. The router offers it the events the 2D scene left: the ray under
// the pointer is tested against every interactive object's shape and the nearest hit of the
// highest priority takes the event. An empty scene declines at once and renders nothing but
// its camera update.
#include "g3d/scene/Object.h"
#include "g3d/scene/RenderContext.h"
#include "gcore/InteractiveScene.h"

namespace gcore {
class Event;
class Window;
}  // namespace gcore
namespace g3d {
class Camera;
class Engine;
}  // namespace g3d

namespace g3d::scene {

class Interactive;
class LightSystem;
class PassObjects;
class Renderer;

class Scene : public Object, public gcore::InteractiveScene {
public:
    // Needs the current material setup, which gives the renderer and the light system.
    Scene();

    // -- per frame --
    void render(Engine* engine);
    void setElapsedTime(rt::Float dt) { ctx->elapsedTime = dt; }
    void set_renderer(Renderer* r);

    // -- events --
    void setEvents(gcore::SceneEvents* events) override;
    void addEventTarget(Interactive* i);
    void removeEventTarget(Interactive* i);
    gcore::Interactive* handleEvent(gcore::Event* e, gcore::Interactive* last) override;
    void dispatchEvent(gcore::Event* e, gcore::Interactive* to) override;
    void dispatchListeners(gcore::Event* e) override;
    bool isInteractiveVisible(gcore::Interactive* i) override;

    Camera* camera = nullptr;
    LightSystem* lightSystem = nullptr;
    Renderer* renderer = nullptr;
    RenderContext* ctx = nullptr;
    rt::Array<Interactive*>* interactives = new rt::Array<Interactive*>();
    gcore::SceneEvents* events = nullptr;  // the router the scene is registered with
    // Candidates of the current event, nearest last; an absent first entry ends the list.
    rt::Array<Interactive*>* hitInteractives = new rt::Array<Interactive*>();
    rt::Array<rt::Fn<void(gcore::Event*)>>* eventListeners = new rt::Array<rt::Fn<void(gcore::Event*)>>();
    gcore::Window* window = nullptr;

private:
    rt::Array<PassObjects*>* groups = new rt::Array<PassObjects*>();  // this frame's, reused
};

}  // namespace g3d::scene
