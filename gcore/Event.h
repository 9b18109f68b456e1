#pragma once
// The engine's input event: what happened (push, release, key, text, wheel, focus, life cycle),
// where (window pixels, or relative to the receiving object once routed), and the flags a
// handler sets to let it go on to objects below or to refuse it.
#include <cstdint>

#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

enum class EventKind {
    EPush,
    ERelease,
    EMove,
    EOver,
    EOut,
    EWheel,
    EFocus,
    EFocusLost,
    EKeyDown,
    EKeyUp,
    EReleaseOutside,
    ETextInput,
    ECheck,
    EWillEnterBackground,
    EDidEnterBackground,
    EWillEnterForeground,
    EDidEnterForeground,
};

class Event : public rt::Object {
public:
    // The finger id of events that come from no finger: high half 0, low half all ones.
    static constexpr std::int64_t NO_FINGER = 0xFFFFFFFFll;

    explicit Event(EventKind kind, rt::Float x = 0, rt::Float y = 0, std::int64_t fingerId = NO_FINGER);

    EventKind kind;
    rt::Float relX = 0;
    rt::Float relY = 0;
    rt::Float relZ = 0;           // depth for 3D targets
    bool propagate = false;       // a handler lets the event go on to objects below
    bool cancel = false;          // a handler refuses the event
    rt::Int button = 0;           // 0 left, 1 right, 2 middle, 3 and 4 further; 0 for touches
    rt::Int touchId = 0;
    std::int64_t fingerId = NO_FINGER;  // identity of the finger of a touch
    rt::Int keyCode = 0;          // engine key code of key events
    rt::Int charCode = 0;         // code point of text events
    rt::Float wheelDelta = 0;     // positive toward the user
};

}  // namespace gcore
