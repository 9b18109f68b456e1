#include "tool/Controller.h"

#include "ControlAction.h"
#include "gcore/Key.h"
#include "gcore/Pad.h"
#include "libs/gfx/GamePad.h"
#include "mobile/Utils.h"
#include "pl/TouchController.h"
#include "rt/Clock.h"
#include "tool/ControllerAccess.h"

namespace tool {

namespace {

constexpr rt::Int SLOT_COUNT = 8;
constexpr rt::Int LAST_MOUSE_CODE = 6;  // key codes 0 to 6 are mouse buttons and the wheel
constexpr rt::Float SLOT_DEAD_ZONE = 0.4;
// The action whose press on an active pad picks the current pad when there is none.
constexpr rt::Int PICKING_ACTION = ControlAction::VALIDATE;
// The actions whose short and long presses are measured, in measuring order.
constexpr rt::Int MEASURED[] = {0, 1, 2, 3, 6, 8, 9, 7};

void unbindAll(BindingProfiles* p) {
    for (rt::Array<rt::Int>* a : {p->padA, p->padB, p->padC, p->primary, p->secondary, p->third})
        for (rt::Int i = 0; i < ControlAction::LENGTH; i++) a->set(i, -1);
}

template <class T>
rt::Array<T>* filled(T v) {
    auto* a = new rt::Array<T>(ControlAction::LENGTH);
    for (rt::Int i = 0; i < ControlAction::LENGTH; i++) a->set(i, v);
    return a;
}

}  // namespace

rt::Int Controller::UNIQ_ID = 0;
rt::Float Controller::LONG_PRESS = 0.7;
rt::Float Controller::SHORT_PRESS = 0.25;
rt::Array<Controller*>* Controller::ALL = new rt::Array<Controller*>();

Controller::Controller() {
    onActPressed = [this](rt::Int action, bool flag) {
        // By index: an owner may open a menu, and so make an access, from its callback.
        for (rt::Int i = 0; i < controllerAccessList->length(); i++)
            (*controllerAccessList)[i]->onActPressed(action, flag);
    };
    hasAnyPress = false;
    longPressLock = new rt::Map<rt::Int, bool>();
    needRelease = filled(false);
    framePresses = filled<rt::Int>(-1);
    touch = filled<rt::Int>(-1);
    pressTimers = filled<rt::Float>(-1);
    normalBindings = new BindingProfiles();
    customBindings = new BindingProfiles();
    unbindAll(normalBindings);
    unbindAll(customBindings);
    isLocked = false;
    suspendTimer = 0;
    exclusiveId = rt::String();
    activeGamepads = new rt::Array<libs::gfx::GamePad*>();
    allGamepads = new rt::Array<libs::gfx::GamePad*>();
    exclusiveList = new rt::Array<ControllerAccess*>();
    controllerAccessList = new rt::Array<ControllerAccess*>();
    mode = ENABLE_PAD | ENABLE_TOUCH;
    // A device with a keyboard plays with its keys too, through the options' keyboard bindings.
    if (mobile::Utils::hasKeyboard()) mode |= ENABLE_KEY;
    ALL->push(this);
    for (rt::Int i = 0; i < SLOT_COUNT; i++) {
        auto* slot = new libs::gfx::GamePad(SLOT_DEAD_ZONE, rt::Fn<void(libs::gfx::GamePad*)>::bind(
                                                                this, &Controller::onAnyPadEnabled));
        slot->onDisable = rt::Fn<void(libs::gfx::GamePad*)>::bind(this, &Controller::onAnyPadDisabled);
        allGamepads->push(slot);
    }
    if (mode & ENABLE_KEY)
        mainMode = MainMode::MM_Keyboard;
    else if (mode & ENABLE_PAD)
        mainMode = MainMode::MM_Gamepad;
    else
        mainMode = MainMode::MM_Touch;
}

void Controller::bind(rt::Int action, std::optional<rt::Int> padA, std::optional<rt::Int> padB,
                      std::optional<rt::Int> padC, std::optional<rt::Int> first, std::optional<rt::Int> second,
                      std::optional<rt::Int> third, std::optional<bool> normal, std::optional<rt::Int> touchButton) {
    BindingProfiles* p = !normal ? get_bindings() : (*normal ? normalBindings : customBindings);
    p->padA->set(action, padA.value_or(-1));
    p->padB->set(action, padB.value_or(-1));
    p->padC->set(action, padC.value_or(-1));
    p->primary->set(action, first.value_or(-1));
    p->secondary->set(action, second.value_or(-1));
    p->third->set(action, third.value_or(-1));
    touch->set(action, touchButton.value_or(-1));
}

rt::Array<rt::Int>* Controller::defaultInputsForDir(rt::Int action) {
    switch (action) {
        case ControlAction::UP: return rt::Array<rt::Int>::of({12, 21});
        case ControlAction::LEFT: return rt::Array<rt::Int>::of({14, 17});
        case ControlAction::DOWN: return rt::Array<rt::Int>::of({13, 20});
        case ControlAction::RIGHT: return rt::Array<rt::Int>::of({15, 18});
        default: return new rt::Array<rt::Int>();
    }
}

void Controller::lock() { isLocked = true; }

void Controller::unlock() {
    if (!isLocked) return;
    isLocked = false;
    suspendTimer = now() + 0.07;
}

ControllerAccess* Controller::createAccess(const rt::String& id, std::optional<bool> exclusive) {
    auto* a = new ControllerAccess(this, id, exclusive);
    controllerAccessList->push(a);
    return a;
}

bool Controller::padIsDown(rt::Int input) const { return padAnyState(input, 1, 0x7FFFFFFF); }

bool Controller::padIsPressed(rt::Int input) const { return padAnyState(input, 1, 1); }

bool Controller::touchIsDown(rt::Int button) const {
    return button >= 0 && (mode & ENABLE_TOUCH) && pl::TouchController::isDown(button);
}

bool Controller::touchIsPressed(rt::Int button) const {
    return button >= 0 && (mode & ENABLE_TOUCH) && pl::TouchController::isPressed(button);
}

bool Controller::touchIsMoved(rt::Int button) const {
    return button >= 0 && (mode & ENABLE_TOUCH) && pl::TouchController::isMoved(button);
}

rt::Int Controller::touchMovedHDirection(rt::Int button) const {
    if (button < 0 || !(mode & ENABLE_TOUCH)) return 0;
    return pl::TouchController::movedHDirectionButton(button);
}

bool Controller::actIsPressedPad(rt::Int action) const {
    if (!isAction(action)) return false;
    BindingProfiles* b = get_bindings();
    return padIsPressed(b->padA->get(action)) || padIsPressed(b->padB->get(action)) ||
           padIsPressed(b->padC->get(action));
}

bool Controller::actIsPressedKey(rt::Int action) const {
    if (!isAction(action) || !(mode & ENABLE_KEY)) return false;
    BindingProfiles* b = get_bindings();
    for (rt::Array<rt::Int>* keys : {b->primary, b->secondary, b->third}) {
        rt::Int k = keys->get(action);
        if (k >= 0 && gcore::Key::isPressed(k)) return true;
    }
    return false;
}

bool Controller::actIsDown(rt::Int action) const {
    if (!isAction(action)) return false;
    BindingProfiles* b = get_bindings();
    if (padIsDown(b->padA->get(action)) || padIsDown(b->padB->get(action)) || padIsDown(b->padC->get(action)))
        return true;
    if (mode & ENABLE_KEY)
        for (rt::Array<rt::Int>* keys : {b->primary, b->secondary, b->third}) {
            rt::Int k = keys->get(action);
            if (k >= 0 && gcore::Key::isDown(k)) return true;
        }
    return touchIsDown(touch->get(action));
}

bool Controller::checkPadName(libs::gfx::GamePad* slot, rt::Array<rt::String>* names) {
    if (!slot || !names || names->isEmpty()) return false;
    // A slot without a pad has no name to match.
    if (!slot->device) return false;
    rt::String name = slot->device->get_name();
    if (name.isNull()) return false;
    for (const rt::String& n : *names)
        if (!n.isNull() && name.contains(n)) return true;
    return false;
}

rt::Int Controller::keyOf(rt::Int action) const {
    if (!isAction(action)) return -1;
    BindingProfiles* b = get_bindings();
    for (rt::Array<rt::Int>* keys : {b->primary, b->secondary, b->third})
        if (keys && (*keys)[action] > LAST_MOUSE_CODE) return (*keys)[action];
    return -1;
}

bool Controller::isAction(rt::Int action) { return action >= 0 && action < ControlAction::LENGTH; }

void Controller::beforeUpdate() {
    libs::gfx::GamePad::update();
    // By index: an owner's callback may make another controller.
    for (rt::Int n = 0; n < ALL->length(); n++) {
        Controller* c = (*ALL)[n];
        if (!c->gc) {
            BindingProfiles* b = c->get_bindings();
            for (libs::gfx::GamePad* g : *c->activeGamepads) {
                bool picked = false;
                for (rt::Array<rt::Int>* pads : {b->padA, b->padB, b->padC}) {
                    rt::Int input = pads->get(PICKING_ACTION);
                    if (input >= 0 && g->device && g->isPressed(input)) picked = true;
                }
                if (picked) {
                    c->gc = g;
                    break;
                }
            }
        }
        if (c->hasAnyPress) {
            c->hasAnyPress = false;
            for (rt::Int i = 0; i < ControlAction::LENGTH; i++) c->framePresses->set(i, -1);
        }
        for (rt::Int k : MEASURED) c->updateLongPress(k);
        c->updateMainMode();
    }
}

void Controller::updateLongPress(rt::Int k) {
    rt::Float t = now();
    if (t < suspendTimer && !(*needRelease)[k]) {
        needRelease->set(k, true);
        pressTimers->set(k, -1);
        framePresses->set(k, -1);
        return;
    }
    if (!actIsDown(k)) {
        if (t >= suspendTimer && (*needRelease)[k]) {
            needRelease->set(k, false);
            return;
        }
        longPressLock->remove(k);
        if ((*pressTimers)[k] == -1) return;
        if ((*framePresses)[k] < 0 && t - (*pressTimers)[k] <= SHORT_PRESS) {
            hasAnyPress = true;
            framePresses->set(k, 1);
        }
        pressTimers->set(k, -1);
        return;
    }
    if ((*needRelease)[k]) return;
    if ((*pressTimers)[k] == -1) pressTimers->set(k, t);
    if (t - (*pressTimers)[k] >= LONG_PRESS && !longPressLock->exists(k)) {
        framePresses->set(k, 2);
        hasAnyPress = true;
        longPressLock->set(k, true);
    }
}

void Controller::updateMainMode() {
    bool padsOn = mode & ENABLE_PAD, keysOn = mode & ENABLE_KEY, touchOn = mode & ENABLE_TOUCH;
    rt::Int n = activeGamepads->length();
    if (keysOn && !touchOn && (!padsOn || n == 0) && mainMode != MainMode::MM_Keyboard) {
        mainMode = MainMode::MM_Keyboard;
        onChange();
        return;
    }
    auto somePadPress = [this] {
        for (rt::Int i = 0; i < ControlAction::LENGTH; i++)
            if (actIsPressedPad(i)) return true;
        return false;
    };
    auto someKeyPress = [this] {
        for (rt::Int i = 0; i < ControlAction::LENGTH; i++)
            if (actIsPressedKey(i)) return true;
        return false;
    };
    MainMode next = mainMode;
    if (n >= 1) {
        if (mainMode == MainMode::MM_Touch) {
            if (padsOn && gcore::Pad::controllerCount() > 0) next = MainMode::MM_Gamepad;
        } else if (mainMode == MainMode::MM_Keyboard) {
            if (padsOn && somePadPress()) next = MainMode::MM_Gamepad;
        } else if (keysOn && someKeyPress()) {
            next = MainMode::MM_Keyboard;
        }
    } else {
        if (mainMode == MainMode::MM_Keyboard) {
            if (touchOn) next = MainMode::MM_Touch;
        } else if (mainMode == MainMode::MM_Gamepad) {
            if (touchOn && gcore::Pad::controllerCount() <= 0) next = MainMode::MM_Touch;
        }
    }
    if (next != mainMode) {
        mainMode = next;
        onChange();
        return;
    }
    switch (mainMode) {
        case MainMode::MM_Touch:
            for (rt::Int i = 0; i < ControlAction::LENGTH; i++) {
                bool pressed = false;
                if (i >= ControlAction::UP && i <= ControlAction::RIGHT) {
                    // The on-screen stick counts whatever the touch bit says.
                    rt::Int direction = pl::TouchController::getTouchMapping(i).value_or(0);
                    pressed = pl::TouchController::rawJoystickIsPressed(direction);
                } else {
                    pressed = touchIsPressed(touch->get(i));
                }
                if (pressed) {
                    onActPressed(i, false);
                    return;
                }
            }
            return;
        case MainMode::MM_Gamepad:
            for (rt::Int i = 0; i < ControlAction::LENGTH; i++)
                if (actIsPressedPad(i)) {
                    onActPressed(i, false);
                    return;
                }
            return;
        case MainMode::MM_Keyboard: return;
    }
}

void Controller::onAnyPadEnabled(libs::gfx::GamePad* slot) {
    activeGamepads->push(slot);
    if (activeGamepads->length() == 1) {
        mainMode = MainMode::MM_Gamepad;
        onPadEnabled();
        if (!gc) gc = slot;
        onChange();
    }
    if (!gc) gc = slot;
}

void Controller::onAnyPadDisabled(libs::gfx::GamePad* slot) {
    activeGamepads->remove(slot);
    if (slot == gc) {
        if (mainMode == MainMode::MM_Gamepad) onPadDisabled();
        gc = nullptr;
    }
}

rt::Float Controller::now() { return rt::Clock::stamp(); }

bool Controller::padAnyState(rt::Int input, rt::Int minState, rt::Int maxState) const {
    if (input < 0 || !(mode & ENABLE_PAD)) return false;
    auto held = [&](libs::gfx::GamePad* g) {
        if (!g->device) return false;
        rt::Int s = g->toggles->get(input);
        return s >= minState && s <= maxState;
    };
    if (gc) return held(gc);
    for (libs::gfx::GamePad* g : *activeGamepads)
        if (held(g)) return true;
    return false;
}

}  // namespace tool
