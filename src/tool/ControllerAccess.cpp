#include "tool/ControllerAccess.h"

#include "ControlAction.h"
#include "Main.h"
#include "Options.h"
#include "gcore/Key.h"
#include "gcore/Pad.h"
#include "libs/gfx/GamePad.h"
#include "tool/BindingProfiles.h"
#include <algorithm>
#include <cmath>
#include "rt/Clock.h"
#include "tool/Controller.h"

namespace tool {

namespace {

constexpr rt::Float CREATION_SILENCE = 0.1;  // seconds
constexpr rt::Float DISPOSAL_SILENCE = 0.07;

// The options in force: the root process's. The boot object makes its access before the root
// process exists, so there may be none yet.
Options* currentOptions() { return Main::ME ? Main::ME->options : nullptr; }

// The stick roles of options never changed, for accesses asked before any options are loaded.
Options* defaultOptions() {
    static Options* defaults = new Options();
    return defaults;
}

}  // namespace

ControllerAccess::ControllerAccess(Controller* parent, const rt::String& id, std::optional<bool> exclusive) {
    manualLock = false;
    this->parent = parent;
    this->id = id + rt::String::ofInt(Controller::UNIQ_ID);
    Controller::UNIQ_ID++;
    parent->suspendTimer = rt::Clock::stamp() + CREATION_SILENCE;
    if (exclusive.value_or(false)) {
        parent->exclusiveList->remove(this);
        parent->exclusiveList->push(this);
        parent->exclusiveId = this->id;
    }
    if (Options* o = currentOptions()) {
        leftZudeZone = o->leftStickDeadzone;
        rightZudeZone = leftZudeZone;
    }
}

void ControllerAccess::dispose(std::optional<bool> immediate) {
    parent->exclusiveList->remove(this);
    parent->exclusiveId = parent->exclusiveList->isEmpty() ? rt::String() : parent->exclusiveList->last()->id;
    if (!immediate.value_or(false)) parent->suspendTimer = rt::Clock::stamp() + DISPOSAL_SILENCE;
}

bool ControllerAccess::locked() const {
    return manualLock || parent->isLocked || (!parent->exclusiveId.isNull() && parent->exclusiveId != id) ||
           rt::Clock::stamp() < parent->suspendTimer;
}

bool ControllerAccess::isDown(rt::Int action) const { return !locked() && parent->actIsDown(action); }

bool ControllerAccess::isPressed(rt::Int action) const {
    if (locked() || !Controller::isAction(action)) return false;
    BindingProfiles* b = parent->get_bindings();
    if (parent->padIsPressed(b->padA->get(action)) || parent->padIsPressed(b->padB->get(action)) ||
        parent->padIsPressed(b->padC->get(action)))
        return true;
    if (parent->mode & Controller::ENABLE_KEY)
        for (rt::Array<rt::Int>* keys : {b->primary, b->secondary, b->third}) {
            rt::Int k = keys->get(action);
            if (k >= 0 && gcore::Key::isPressed(k)) return true;
        }
    return parent->touchIsPressed(parent->touch->get(action));
}

bool ControllerAccess::isAnyActionDown() const {
    if (locked()) return false;
    for (rt::Int i = 0; i < ControlAction::LENGTH; i++)
        if (parent->actIsDown(i)) return true;
    return false;
}

rt::Float ControllerAccess::longPressProgress(rt::Int action) const {
    if (locked() || parent->framePresses->get(action) >= 0) return 0;
    rt::Float start = parent->pressTimers->get(action);
    if (start < 0) return 0;
    return (rt::Clock::stamp() - start - Controller::SHORT_PRESS) / (Controller::LONG_PRESS - Controller::SHORT_PRESS);
}

void ControllerAccess::setUseCustomBindings(bool custom) { parent->useCustomBindings = custom; }

rt::Array<rt::Int>* ControllerAccess::getMovementSticks(std::optional<bool> alternate) const {
    return sticksWithRole(0, alternate.value_or(false));
}

rt::Array<rt::Int>* ControllerAccess::getCameraSticks(std::optional<bool> alternate) const {
    return sticksWithRole(1, alternate.value_or(false));
}

rt::Array<rt::Int>* ControllerAccess::sticksWithRole(rt::Int role, bool alternate) const {
    Options* o = currentOptions();
    if (!o) o = defaultOptions();
    auto* sticks = new rt::Array<rt::Int>();
    if (o->lstickFunction == role) sticks->push(alternate ? 21 : 18);
    if (o->rstickFunction == role) sticks->push(alternate ? 27 : 24);
    return sticks;
}

// -- added for hero --

bool ControllerAccess::heldOnKeyOrPad(rt::Int action) const {
    if (!Controller::isAction(action)) return false;
    BindingProfiles* b = parent->get_bindings();
    if (parent->mode & Controller::ENABLE_KEY)
        for (rt::Array<rt::Int>* keys : {b->primary, b->secondary, b->third}) {
            rt::Int k = keys->get(action);
            if (k >= 0 && gcore::Key::isDown(k)) return true;
        }
    return parent->padIsDown(b->padA->get(action)) || parent->padIsDown(b->padB->get(action)) ||
           parent->padIsDown(b->padC->get(action));
}

bool ControllerAccess::heldOnTouch(rt::Int action) const {
    return Controller::isAction(action) && parent->touchIsDown(parent->touch->get(action));
}

rt::Float ControllerAccess::stickSum(bool vertical) const {
    libs::gfx::GamePad* pad = parent->gc;
    if (!pad || !pad->device || !pad->device->values || !libs::gfx::GamePad::MAPPING) return 0;
    rt::Float zone = leftZudeZone ? std::clamp<rt::Float>(*leftZudeZone, 0, 1) : pad->zudeZone;
    rt::Float sum = 0;
    for (rt::Int key : *getMovementSticks(vertical)) {
        rt::Int index = libs::gfx::GamePad::MAPPING->get(key);
        rt::Float v = index < 0 ? 0 : pad->device->values->get(index);
        if (std::fabs(v) >= zone) sum += v;
    }
    return sum;
}

rt::Float ControllerAccess::axisValue(rt::Int negative, rt::Int positive, rt::Int touchFirst, bool vertical) const {
    if (locked()) return 0;
    if (heldOnKeyOrPad(negative)) return -1;
    if (heldOnKeyOrPad(positive)) return 1;
    rt::Int touchSecond = touchFirst == negative ? positive : negative;
    if (heldOnTouch(touchFirst)) return touchFirst == negative ? -1 : 1;
    if (heldOnTouch(touchSecond)) return touchSecond == negative ? -1 : 1;
    return stickSum(vertical);
}

rt::Float ControllerAccess::getHorizontalValue() const {
    return axisValue(ControlAction::LEFT, ControlAction::RIGHT, ControlAction::LEFT, false);
}

rt::Float ControllerAccess::getVerticalValue() const {
    return axisValue(ControlAction::DOWN, ControlAction::UP, ControlAction::UP, true);
}

// -- end of additions for hero --

}  // namespace tool
