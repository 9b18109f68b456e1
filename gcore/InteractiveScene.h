#pragma once
// A scene as the scene-event router sees it: it finds the object under an event's position,
// delivers events aimed at a known object, and offers the events no object took to its own
// listeners. The 2D and the 3D scenes of the application are such scenes.
namespace gcore {

class Event;
class Interactive;
class SceneEvents;

class InteractiveScene {
public:
    virtual ~InteractiveScene() = default;

    // The router this scene is registered with.
    virtual void setEvents(SceneEvents* events) = 0;
    // The topmost object under the event's position that takes it, starting below `last` (from
    // the top when none); none when no object takes it. The event's position is changed.
    virtual Interactive* handleEvent(Event* e, Interactive* last) = 0;
    // Gives the event to a known object in that object's coordinates.
    virtual void dispatchEvent(Event* e, Interactive* to) = 0;
    // Offers an event that no object took to the scene's listeners.
    virtual void dispatchListeners(Event* e) = 0;
    // Whether the object and every node above it are shown.
    virtual bool isInteractiveVisible(Interactive* i) = 0;
};

}  // namespace gcore
