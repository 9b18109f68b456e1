#include "pl/input/JoystickTouch.h"

#include <cmath>

#include "g2d/Interactive.h"
#include "gcore/Event.h"
#include "tool/LogUtils.h"

namespace pl::input {

const JoystickTouch::Coords JoystickTouch::ZEROED_STICK{0, 0};

JoystickTouch::JoystickTouch(g2d::Interactive* interactive) : interactive(interactive) {
    if (!interactive->isEllipse)
        tool::LogUtils::logWarning(
            u"WARNING JoystickTouch is meant to be bound to an elliptic interactive. It has not been tested with custom "
            u"colliders or rectangle interactives.");
    else if (interactive->width != interactive->height)
        tool::LogUtils::logWarning(
            u"WARNING JoystickTouch is meant to be used with a circular interactive (elliptic with same height and "
            u"width).");
    JoystickTouch* self = this;
    interactive->onPush = [self](gcore::Event* e) { self->onPush(e); };
}

void JoystickTouch::onPush(gcore::Event* e) {
    moveTo(e->relX, e->relY);
    startDrag(e->fingerId);
}

void JoystickTouch::startDrag(std::int64_t finger) {
    dragId = finger;
    JoystickTouch* self = this;
    interactive->startDrag([self](gcore::Event* e) {
        if (e->fingerId != self->dragId) return;
        if (e->kind == gcore::EventKind::ERelease)
            self->stopDrag();
        else
            self->moveTo(e->relX, e->relY);
    });
}

void JoystickTouch::stopDrag() {
    coords = ZEROED_STICK;
    interactive->stopDrag();
}

void JoystickTouch::moveTo(rt::Float x, rt::Float y) {
    rt::Float r = interactive->width / 2;
    rt::Float dx = x - r, dy = y - r;
    rt::Float distance = std::sqrt(dx * dx + dy * dy);
    rt::Float m = r >= distance ? r : distance;
    // A zero-size area has no centre to measure from: the stick stays at rest.
    if (m <= 0) {
        coords = ZEROED_STICK;
        return;
    }
    coords = Coords{dx / m, -dy / m};
}

}  // namespace pl::input
