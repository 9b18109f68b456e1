#pragma once
// The on-screen joystick's finger state: the finger that pushed its round hit area drags the
// stick until it lifts, and the stick's position is kept normalised to the unit disc around the
// area's centre, y up; positions outside the circle are projected onto its rim. At rest the
// stick is at (0, 0).
#include <cstdint>

#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Interactive;
}
namespace gcore {
class Event;
}

namespace pl::input {

class JoystickTouch : public rt::Object {
public:
    // A stick position: x right, y up, both within -1..1.
    struct Coords {
        rt::Float x = 0;
        rt::Float y = 0;
    };
    static const Coords ZEROED_STICK;

    // -- life cycle --
    // Warns in the log when the area is not a circle; takes over its push handler.
    explicit JoystickTouch(g2d::Interactive* interactive);

    // -- finger --
    void onPush(gcore::Event* e);
    // Every following pointer event of this finger moves the stick, until it lifts.
    void startDrag(std::int64_t finger);
    // Back to rest; the scene's drag ends.
    void stopDrag();
    // The stick under a point in the area's local coordinates.
    void moveTo(rt::Float x, rt::Float y);

    g2d::Interactive* interactive = nullptr;  // meant to be a circle (an ellipse, width = height)
    std::int64_t dragId = -1;                 // the finger driving the stick
    Coords coords = ZEROED_STICK;
};

}  // namespace pl::input
