#include "pl/input/ButtonTouch.h"

#include <cmath>
#include <cstdio>

#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "gcore/Event.h"
#include "rt/Clock.h"

namespace pl::input {

namespace {

rt::Float now() { return rt::Clock::stamp(); }

rt::String ofInt64(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return rt::String::fromUtf8(buf);
}

// The hit area's origin in scene coordinates.
g2d::col::Point* originOf(g2d::Interactive* i) { return i->localToGlobal(new g2d::col::Point(0, 0)); }

}  // namespace

ButtonTouch::ButtonTouch(g2d::Interactive* interactive, rt::Float delay, bool isSwipe)
    : startPoint(new g2d::col::Point()),
      currentPoint(new g2d::col::Point()),
      isSwipe(isSwipe),
      delay(delay),
      interactive(interactive) {
    setupCallbacks();
    reset();
}

void ButtonTouch::setupCallbacks() {
    interactive->propagateEvents = delay >= 0;
    ButtonTouch* self = this;
    interactive->onMove = [self](gcore::Event* e) {
        g2d::col::Point* p = originOf(self->interactive);
        self->move(e->fingerId, e->relX + p->x, -(e->relY + p->y));
    };
    interactive->onPush = [self](gcore::Event* e) {
        g2d::col::Point* p = originOf(self->interactive);
        self->press(e->fingerId, std::nullopt, e->relX + p->x, -(e->relY + p->y));
    };
    interactive->onRelease = [self](gcore::Event* e) { self->release(e->fingerId); };
}

void ButtonTouch::reset() {
    pressed = moved = needRelease = false;
    lastPushTime = minimumReleaseTime = 0;
    fingerId = -1;
    startPoint->x = startPoint->y = 0;
    currentPoint->x = currentPoint->y = 0;
}

void ButtonTouch::press(std::int64_t finger, std::optional<bool> skipDelay, std::optional<rt::Float> x,
                        std::optional<rt::Float> y) {
    lastPushTime = minimumReleaseTime = now();
    if (delay >= 0 && !skipDelay.value_or(false)) minimumReleaseTime = lastPushTime + delay;
    pressed = true;
    moved = false;
    fingerId = finger;
    rt::Float px = x.value_or(currentPoint->x), py = y.value_or(currentPoint->y);
    startPoint->x = currentPoint->x = px;
    startPoint->y = currentPoint->y = py;
}

void ButtonTouch::move(std::int64_t finger, rt::Float x, rt::Float y) {
    if (finger != fingerId) return;
    currentPoint->x = x;
    currentPoint->y = y;
    moved = true;
}

void ButtonTouch::release(std::int64_t finger) {
    if (needRelease) {
        reset();
        return;
    }
    if (finger != fingerId) return;
    if (canRelease()) {
        reset();
        return;
    }
    if (delay > 0 && now() - lastPushTime < delay) {
        needRelease = true;
        return;
    }
    // A lift exactly at the end of the delay is neither early nor past the earliest release
    // time: it is a release all the same, or the button would stay held with no finger on it.
    reset();
}

bool ButtonTouch::isPressed() const { return pressed && (delay <= 0 || needRelease || now() - lastPushTime >= delay); }

bool ButtonTouch::canRelease() const {
    return pressed && (delay <= 0 || needRelease || now() - minimumReleaseTime > 0);
}

bool ButtonTouch::isMoved(std::optional<rt::Float> threshold) const {
    if (!moved) return false;
    if (!threshold) return true;
    return std::abs(currentPoint->x - startPoint->x) >= *threshold ||
           std::abs(currentPoint->y - startPoint->y) >= *threshold;
}

rt::String ButtonTouch::toString() const {
    rt::String s = u"ButtonTouch { fingerId: " + ofInt64(fingerId) + u", [ startPoint: " +
                   startPoint->toString() + u", currentPoint: " + currentPoint->toString() + u" ]," + u" pressed: " +
                   rt::String::ofBool(pressed) + u", moved: " + rt::String::ofBool(moved) + u", needRelease: " + rt::String::ofBool(needRelease) +
                   u", delay: " + rt::String::ofFloat(delay) + u"," + u" lastPushTime: " +
                   rt::String::ofFloat(lastPushTime) + u", minimumReleaseTime: " +
                   rt::String::ofFloat(minimumReleaseTime) + u" }";
    return s + u" bound to " + (interactive ? interactive->name : rt::String(u"NULL"));
}

}  // namespace pl::input
