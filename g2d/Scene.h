#pragma once
// The root of the 2D scene graph: a layered node that knows its logical size in scene units
// (the window's size, or a fixed size, or the window divided by an integer pixel zoom), owns its
// render context, advances it every frame, and is the 2D scene the event router asks for the
// object under the pointer. Events arrive in window pixels and are rescaled to scene units
// before the scene's listeners see them.
#include "g2d/Layers.h"
#include "gcore/InteractiveScene.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace g3d {
class Engine;
}
namespace g3d::mat {
class Texture;
}
namespace gcore {
class Event;
class Interactive;
class SceneEvents;
class Window;
}  // namespace gcore

namespace g2d {

class Interactive;
class RenderContext;
namespace col {
class Point;
}

class Scene : public Layers, public gcore::InteractiveScene {
public:
    // -- life cycle --
    // Sized as the renderer's back buffer; over the application window.
    Scene();

    // -- size --
    // Scene units become z window pixels: the scene is the window size divided by z, rounded up,
    // and the back buffer grows to a multiple of z when the window is not one.
    void set_zoom(rt::Int z);
    // A size that no longer follows the window.
    void setFixedSize(rt::Int w, rt::Int h);
    // Follows the renderer's size unless the size is fixed; run at every sync and after a
    // window resize.
    void checkResize();

    // -- per frame --
    // One frame: the context moves on by its elapsed time and takes the scene's alpha, the sync
    // pass runs, then the draw pass when there is anything to draw.
    void render(g3d::Engine* engine);
    // Draws a node and its subtree into a texture made with the Target flag (cleared first unless
    // it was cleared already). Throws "Can only draw to texture created with Target flag".
    void drawImplTo(Object* s, g3d::mat::Texture* t);
    // Leaves the live tree (onRemove) and frees the render context's GPU resources.
    void dispose();
    // Allocates the scene at its first sync, follows the window's size, then the node sync.
    void sync(RenderContext* ctx) override;
    // Seconds of the coming frame, from the frame timer.
    void setElapsedTime(rt::Float elapsedTime);

    // -- events --
    void setEvents(gcore::SceneEvents* events) override;
    gcore::Interactive* handleEvent(gcore::Event* e, gcore::Interactive* last) override;
    void dispatchEvent(gcore::Event* e, gcore::Interactive* to) override;
    // Runs the listeners in order, stopping after the first that leaves propagate cleared.
    void dispatchListeners(gcore::Event* e) override;
    bool isInteractiveVisible(gcore::Interactive* i) override;
    // Window pixels to scene units, in place.
    void screenToLocal(gcore::Event* e);
    // Lists an area for hit tests after the areas drawn above it and before those below.
    void addEventTarget(Interactive* i);
    // With notify, the router forgets the area too (its over, focus and push state).
    void removeEventTarget(Interactive* i, bool notify = false);
    // Every following pointer event goes to f, in scene units (only the touch of refEvent when given).
    void startDrag(rt::Fn<void(gcore::Event*)> f, rt::Fn<void()> onCancel = nullptr, gcore::Event* refEvent = nullptr);
    void stopDrag();

    rt::Int width = 0;   // scene units
    rt::Int height = 0;
    rt::Int zoom = 0;    // window pixels per scene unit; 0: no zoom
    bool fixedSize = false;
    // Receive every event the router hands the scene that no object took.
    rt::Array<rt::Fn<void(gcore::Event*)>>* eventListeners = new rt::Array<rt::Fn<void(gcore::Event*)>>();
    // Areas listed for hit tests, the one drawn on top first.
    rt::Array<Interactive*>* interactive = new rt::Array<Interactive*>();
    RenderContext* ctx = nullptr;
    gcore::Window* window = nullptr;       // source of the window size
    gcore::SceneEvents* events = nullptr;  // the router the scene is registered with
    col::Point* shapePoint = nullptr;      // scratch point of shape hit tests
};

}  // namespace g2d
