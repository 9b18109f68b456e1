#include "libs/gfx/GamePad.h"

#include "gcore/Pad.h"
#include "rt/Array.h"
#include "rt/Clock.h"

namespace libs::gfx {

namespace {

rt::Array<rt::Int>* makeMapping() {
    gcore::Pad::Config* c = gcore::Pad::DEFAULT_CONFIG;
    auto* m = new rt::Array<rt::Int>();
    for (rt::Int i : {c->A, c->B, c->X, c->Y, c->back, c->start, c->LT, c->RT, c->LB, c->RB, c->analogClick,
                      c->ranalogClick, c->dpadUp, c->dpadDown, c->dpadLeft, c->dpadRight})
        m->push(i);
    for (rt::Int axis : {c->analogX, c->analogY, c->ranalogX, c->ranalogY})
        for (rt::Int k = 0; k < 3; k++) m->push(axis);
    return m;
}

}  // namespace

rt::Array<GamePad*>* GamePad::ALL = new rt::Array<GamePad*>();
rt::Array<gcore::Pad*>* GamePad::AVAILABLE_DEVICES = nullptr;
rt::Array<rt::Int>* GamePad::MAPPING = nullptr;

GamePad::GamePad(std::optional<rt::Float> deadZone, rt::Fn<void(GamePad*)> onEnable)
    : toggles(new rt::Array<rt::Int>()) {
    // Built with the first game pad: the engine's pad table may not be set up before then.
    if (!MAPPING) MAPPING = makeMapping();
    ALL->push(this);
    if (deadZone) zudeZone = *deadZone;
    if (onEnable) this->onEnable = onEnable;
    if (AVAILABLE_DEVICES) {
        if (!AVAILABLE_DEVICES->isEmpty()) enableDevice(AVAILABLE_DEVICES->first());
    } else {
        AVAILABLE_DEVICES = new rt::Array<gcore::Pad*>();
        gcore::Pad::wait([](gcore::Pad* p) { onDevice(p); });
    }
    lastActivity = rt::Clock::stamp();
}

void GamePad::onDevice(gcore::Pad* pad) {
    // A pad already held stays with its game pad: handing it to a free one as well would leave
    // the other holding it after its removal, its keys frozen as they were.
    for (GamePad* p : *ALL)
        if (p->device == pad) return;
    for (GamePad* p : *ALL) {
        if (!p->device) {
            p->enableDevice(pad);
            return;
        }
    }
    // Every game pad is busy: the pad waits, once, for the next game pad made.
    if (AVAILABLE_DEVICES->contains(pad)) return;
    AVAILABLE_DEVICES->push(pad);
    pad->onDisconnect = [pad] { AVAILABLE_DEVICES->remove(pad); };
}

void GamePad::enableDevice(gcore::Pad* pad) {
    if (device) return;
    AVAILABLE_DEVICES->remove(pad);
    pad->onDisconnect = rt::Fn<void()>::bind(this, &GamePad::disable);
    device = pad;
    onEnable(this);
}

void GamePad::disable() {
    if (!device) return;
    device = nullptr;
    onDisable(this);
}

void GamePad::rumble(rt::Float strength, rt::Float seconds) {
    if (device) device->rumble(strength, seconds);
}

void GamePad::update() {
    for (GamePad* p : *ALL) {
        if (!p->device) continue;
        bool any = false;
        for (rt::Int k = 0; k < KEY_COUNT; k++) {
            rt::Int index = MAPPING->get(k);
            rt::Float v = index < 0 ? 0 : p->device->values->get(index);
            if (p->keyDown(k, v)) {
                rt::Int t = p->toggles->get(k);
                p->toggles->set(k, t == 1 || t == 2 ? 2 : 1);
                any = true;
            } else {
                p->toggles->set(k, 0);
            }
        }
        if (any) p->lastActivity = rt::Clock::stamp();
    }
}

bool GamePad::isPressed(rt::Int key) const { return device && toggles->get(key) == 1; }

bool GamePad::keyDown(rt::Int key, rt::Float v) const {
    rt::Float d = axisAsButtonZudeZone < 0 ? zudeZone : axisAsButtonZudeZone;
    if (key < 16) return v > zudeZone || v < -zudeZone;
    switch ((key - 16) % 3) {
        case 0: return v > zudeZone || v < -zudeZone;
        case 1: return v < -d;
        default: return v > d;
    }
}

}  // namespace libs::gfx
