#include "gcore/Pad.h"

#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "sdl/Event.h"
#include "sdl/GameController.h"

namespace gcore {

namespace {

Pad::Config* makeSdlConfig() {
    auto* c = new Pad::Config();
    c->names = new rt::Array<rt::String>();
    for (const char16_t* n : {u"LX", u"LY", u"RX", u"RY", u"LT", u"RT", u"A", u"B", u"X", u"Y", u"Back"})
        c->names->push(rt::String::fromUnits(n));
    c->names->push(rt::String());  // the guide button has no name of its own
    for (const char16_t* n : {u"Start", u"LCLK", u"RCLK", u"LB", u"RB", u"DUp", u"DDown", u"DLeft", u"DRight"})
        c->names->push(rt::String::fromUnits(n));
    return c;
}

// The stick's y axes are stored negated: up is positive.
bool isYAxis(rt::Int axis) { return axis == 1 || axis == 3; }

}  // namespace

Pad::Config* Pad::CONFIG_SDL = makeSdlConfig();
Pad::Config* Pad::DEFAULT_CONFIG = Pad::CONFIG_SDL;
const Pad::Thresholds Pad::ANALOG_BUTTON_THRESHOLDS{};
rt::Fn<void(Pad*)> Pad::waitPad;
bool Pad::initDone = false;
rt::Map<rt::Int, Pad*>* Pad::pads = new rt::Map<rt::Int, Pad*>();
rt::Array<rt::Fn<void()>>* Pad::controllerChanged = new rt::Array<rt::Fn<void()>>();
MainEvent* Pad::syncEvent = nullptr;

Pad::Pad()
    : buttons(new rt::Array<bool>(INDEX_COUNT)),
      values(new rt::Array<rt::Float>(INDEX_COUNT)),
      prevButtons(new rt::Array<bool>(INDEX_COUNT)) {}

void Pad::wait(rt::Fn<void(Pad*)> callback) {
    waitPad = callback;
    if (initDone) return;
    initDone = true;
    rt::Int count = sdl::GameController::getCount();
    for (rt::Int i = 0; i < count; i++) initPad(i);
    syncEvent = MainLoop::add([] { syncPads(); });
    // The sync has no work of its own: it must not keep the main-loop runner going.
    syncEvent->isBlocking = false;
}

void Pad::initPad(rt::Int deviceIndex) {
    auto* c = new sdl::GameController(deviceIndex);
    if (!c->ptr) return;
    auto* p = new Pad();
    p->index = sdl::GameController::getId(c->ptr);
    p->d = c;
    pads->set(p->index, p);
    for (rt::Int axis = 0; axis < AXIS_COUNT; axis++) {
        rt::Float v = sdl::GameController::getAxis(c->ptr, axis) / 32767.0;
        p->_detectAnalogButton(axis, v);
        p->values->set(axis, isYAxis(axis) ? -v : v);
        if (axis == 0) p->xAxis = v;
        if (axis == 1) p->yAxis = v;
    }
    for (rt::Int b = 0; b < BUTTON_COUNT; b++) {
        bool down = sdl::GameController::getButton(c->ptr, b);
        p->buttons->set(b + AXIS_COUNT, down);
        p->values->set(b + AXIS_COUNT, down ? 1 : 0);
    }
    onControllerChanged();
    updateCurrentPad(p);
}

void Pad::onEvent(sdl::Event* e) {
    switch (e->type) {
        case 100: {
            if (!initDone) return;
            // The event names a device index, the registry holds instance ids: a device whose
            // joystick is already open as a pad (one opened by `wait`, whose added event SDL
            // queues as well) stays as it is, and no other pad is touched.
            rt::Int id = sdl::GameController::getDeviceId(e->controller);
            if (id >= 0 && pads->exists(id)) return;
            initPad(e->controller);
            break;
        }
        case 101: {
            Pad* p = pads->get(e->controller);
            if (p) disconnect(p);
            onControllerChanged();
            break;
        }
        case 102:
        case 103: {
            Pad* p = pads->get(e->controller);
            // Input of a controller the registry does not hold has no pad to hand on.
            if (!p) return;
            updateCurrentPad(p);
            if (e->button >= 0) {
                bool down = e->type == 102;
                p->buttons->set(e->button + AXIS_COUNT, down);
                p->values->set(e->button + AXIS_COUNT, down ? 1 : 0);
            }
            break;
        }
        case 104: {
            Pad* p = pads->get(e->controller);
            if (!p) return;
            updateCurrentPad(p);
            rt::Int axis = e->button;
            if (axis < 0 || axis >= AXIS_COUNT) return;
            rt::Float v = e->value / 32767.0;
            p->_detectAnalogButton(axis, v);
            p->values->set(axis, isYAxis(axis) ? -v : v);
            if (axis == 0) p->xAxis = v;
            if (axis == 1) p->yAxis = v;
            break;
        }
        default: break;
    }
}

void Pad::updateCurrentPad(Pad* pad) {
    if (waitPad) waitPad(pad);
}

void Pad::syncPads() {
    for (const auto& entry : *pads) {
        Pad* p = entry.value;
        for (rt::Int i = 0; i < INDEX_COUNT; i++) p->prevButtons->set(i, p->buttons->get(i));
    }
}

rt::Int Pad::controllerCount() {
    rt::Int n = 0;
    for (const auto& entry : *pads)
        if (entry.value->d && entry.value->d->ptr) n++;
    return n;
}

void Pad::onControllerChanged() {
    for (const rt::Fn<void()>& f : *controllerChanged) f();
}

void Pad::rumble(rt::Float strength, rt::Float seconds) {
    if (d) d->rumble(strength, static_cast<rt::Int>(seconds * 1000));
}

rt::String Pad::get_name() const {
    if (index < 0) return u"Dummy GamePad";
    const char* name = d && d->ptr ? sdl::GameController::getName(d->ptr) : nullptr;
    return name ? rt::String::fromUtf8(name) : rt::String();
}

void Pad::_detectAnalogButton(rt::Int index, rt::Float v) {
    rt::Float stored = values->get(index);
    if (v > ANALOG_BUTTON_THRESHOLDS.press && v > stored) buttons->set(index, true);
    if (v < ANALOG_BUTTON_THRESHOLDS.release && v < stored) buttons->set(index, false);
}

void Pad::disconnect(Pad* p) {
    pads->remove(p->index);
    if (p->d) p->d->close();
    p->connected = false;
    p->onDisconnect();
}

}  // namespace gcore
