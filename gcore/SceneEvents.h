#pragma once
// The router between the window's engine events and the interactive objects of the scenes. It
// queues every event the window produces and, once per frame, delivers them: to the current
// drag first, to the focused object (keys, text, wheel), to the objects under the pointer scene
// by scene, and to the scenes' listeners when no object took them. It keeps the object under
// the pointer (with its over and out notices), the focused object (with its focus and
// focus-lost notices) and the pushed objects with the finger that pushed each, so that a
// release elsewhere by the same finger becomes a release-outside for them.
#include <cstdint>
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace rt {
template <class T>
class Array;
}

namespace gcore {

class Event;
class Interactive;
class InteractiveScene;
class Window;

class SceneEvents : public rt::Object {
public:
    // The drag that receives pointer events before any object.
    struct Drag : rt::Object {
        rt::Fn<void(Event*)> f;
        rt::Fn<void()> onCancel;       // none: nothing to tell when another drag replaces it
        std::optional<rt::Int> ref;    // touch id of the events it takes; none: every event
    };

    // -- life cycle --
    // Listens to the window's events (after its earlier targets); the window singleton when none.
    explicit SceneEvents(Window* window = nullptr);
    // Scenes are asked in list order; none: at the end.
    void addScene(InteractiveScene* scene, std::optional<rt::Int> index = std::nullopt);

    // -- delivery --
    // Queues a window event until the next checkEvents.
    void onEvent(Event* e);
    // Delivers the queued events, once per frame; events queued meanwhile wait for the next.
    void checkEvents();
    // Routes one event to the focus, the objects under it and the listeners.
    void emitEvent(Event* e);
    void dispatchListeners(Event* e);

    // -- focus --
    void focus(Interactive* o);
    void blur();
    // Drops a focus whose object left its scene, blurs one that is hidden.
    void checkFocus();
    // Forgets a removed object: its focus, over and push state go without notices (the cursor
    // goes back to the default).
    void onRemove(Interactive* o);

    // -- drag --
    // Replaces the drag (telling the old one's onCancel); with a reference event it only takes
    // events of that event's touch.
    void startDrag(rt::Fn<void(Event*)> f, rt::Fn<void()> onCancel = nullptr, Event* refEvent = nullptr);
    void stopDrag();

    Window* window = nullptr;
    rt::Array<InteractiveScene*>* scenes = nullptr;
    Interactive* currentOver = nullptr;
    Interactive* currentFocus = nullptr;
    rt::Array<Event*>* pendingEvents = nullptr;
    // Pushed objects waiting for their release; an empty entry is a push no object stopped.
    rt::Array<Interactive*>* pushList = nullptr;
    Drag* currentDrag = nullptr;
    rt::Float mouseX = -1;  // last pointer position seen in a push, release or move
    rt::Float mouseY = -1;
    rt::Int lastTouch = 0;  // touch id of that event
    Event* focusLost = nullptr;
    Event* checkPos = nullptr;
    Event* onOut = nullptr;
    bool isOut = false;     // the pointer left the window
    // Entry k is the finger of the push at entry k of pushList; both change together.
    rt::Array<std::int64_t>* pushListFingerId = nullptr;

private:
    // Removes entry k of pushList and of pushListFingerId.
    void removePush(rt::Int k);
    // Gives the out notice to the object under the pointer; true when it accepted it.
    bool sendOut();
};

}  // namespace gcore
