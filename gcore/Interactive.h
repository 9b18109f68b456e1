#pragma once
// An object that takes pointer, focus and key events from the scene-event router: it handles an
// event given in its own coordinates and names the scene it is registered with. The 2D scene's
// interactive areas are such objects.
namespace gcore {

class Event;
class InteractiveScene;

class Interactive {
public:
    virtual ~Interactive() = default;

    // The event's position is already relative to this object; setting its cancel flag refuses
    // it, setting propagate lets it go on to the objects below.
    virtual void handleEvent(Event* e) = 0;
    // The scene this object is registered with; none once it left it.
    virtual InteractiveScene* getInteractiveScene() = 0;
};

}  // namespace gcore
