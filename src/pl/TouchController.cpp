#include "pl/TouchController.h"

#include <cmath>

#include "Main.h"
#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "gcore/Pad.h"
#include "pl/Const.h"
#include "pl/input/ButtonTouch.h"
#include "pl/input/JoystickTouch.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace pl {

namespace {

using States = rt::Map<rt::Int, ButtonState>;

// The joystick's direction keys, in binding order.
constexpr rt::Int JOYSTICK_KEYS[] = {17, 18, 20, 21};

// The next state of a key whose control is down this frame.
ButtonState held(ButtonState s) {
    switch (s) {
        case ButtonState::RELEASED: return ButtonState::PRESSED;
        case ButtonState::PRESSED:
        case ButtonState::DOWN: return ButtonState::DOWN;
        case ButtonState::MOVED: return ButtonState::MOVED;
    }
    return s;
}

}  // namespace

std::optional<bool> TouchController::wasEnabled;
rt::Int TouchController::lastKnownControllerCount = 0;
rt::Map<rt::Int, input::ButtonTouch*>* TouchController::buttons = new rt::Map<rt::Int, input::ButtonTouch*>();
rt::Map<rt::Int, ButtonState>* TouchController::frameState = new States();
rt::Map<rt::Int, ButtonState>* TouchController::rawVirtualPadState = new States();
rt::Map<rt::Int, g2d::col::Point*>* TouchController::swipeDir = new rt::Map<rt::Int, g2d::col::Point*>();
input::JoystickTouch* TouchController::joystick = nullptr;
rt::Fn<void(bool)> TouchController::onTouchActivated;

void TouchController::bindButton(rt::Int key, g2d::Interactive* interactive, std::optional<bool> isSwipe,
                                 rt::Float delay) {
    interactive->name = u"Touch(" + rt::String::ofInt(key) + u")";
    if (buttons->exists(key))
        throw rt::Error(u"Touch key " + rt::String::ofInt(key) + u" is already mapped to a button");
    buttons->set(key, new input::ButtonTouch(interactive, delay, isSwipe.value_or(false)));
    swipeDir->set(key, new g2d::col::Point(0, 0));
    frameState->set(key, ButtonState::RELEASED);
}

void TouchController::bindJoystick(g2d::Interactive* interactive) {
    interactive->name = u"Touch(JOYSTICK)";
    if (joystick) throw rt::Error(u"Touch joystick is already bound");
    joystick = new input::JoystickTouch(interactive);
    for (rt::Int key : JOYSTICK_KEYS) {
        if (buttons->exists(key))
            throw rt::Error(u"Joystick emulated-key " + rt::String::ofInt(key) + u" is already mapped to a button");
        frameState->set(key, ButtonState::RELEASED);
        rawVirtualPadState->set(key, ButtonState::RELEASED);
    }
}

void TouchController::clearBindings() {
    frameState->clear();
    rawVirtualPadState->clear();
    swipeDir->clear();
    buttons->clear();
    joystick = nullptr;
}

void TouchController::update() {
    checkInputModeChanges();
    rt::Float threshold = swipeThreshold();
    // Only values of existing keys change below, so the maps are walked in place.
    for (const auto& entry : *frameState) {
        rt::Int k = entry.key;
        input::ButtonTouch* b = buttons->get(k);
        if (b) {
            // A button waiting for release has had its one pressed frame; a lifted one goes up.
            if ((b->needRelease || !b->isPressed()) && isButtonActive(k)) {
                b->release();
                frameState->set(k, ButtonState::RELEASED);
            }
            if (b->isMoved(threshold) && b->isSwipe) {
                swipe(k, b);
                return;
            }
            if (!b->isPressed()) continue;
        } else if (!checkJoystickStatus(k)) {
            frameState->set(k, ButtonState::RELEASED);
            continue;
        }
        frameState->set(k, held(entry.value));
    }
    for (const auto& entry : *rawVirtualPadState)
        rawVirtualPadState->set(entry.key, checkJoystickRawStatus(entry.key) ? held(entry.value) : ButtonState::RELEASED);
}

void TouchController::checkInputModeChanges() {
    rt::Int n = gcore::Pad::controllerCount();
    lastKnownControllerCount = n;
    bool enabled = n < 1;
    if (!wasEnabled) {
        wasEnabled = enabled;
        return;
    }
    if (*wasEnabled == enabled) return;
    wasEnabled = enabled;
    if (onTouchActivated) onTouchActivated(enabled);
}

bool TouchController::isPressed(rt::Int key) { return stateIs(frameState, key, ButtonState::PRESSED); }

bool TouchController::isDown(rt::Int key) {
    return stateIs(frameState, key, ButtonState::DOWN) || stateIs(frameState, key, ButtonState::PRESSED);
}

bool TouchController::isMoved(rt::Int key) { return stateIs(frameState, key, ButtonState::MOVED); }

bool TouchController::isReleased(rt::Int key) { return stateIs(frameState, key, ButtonState::RELEASED); }

bool TouchController::isButtonActive(rt::Int key) { return isPressed(key) || isDown(key) || isMoved(key); }

bool TouchController::rawJoystickIsPressed(rt::Int key) {
    return stateIs(rawVirtualPadState, key, ButtonState::PRESSED);
}

void TouchController::forceButtonReset(rt::Int key) {
    input::ButtonTouch* b = buttons->get(key);
    if (!b) return;
    frameState->set(key, ButtonState::RELEASED);
    b->reset();
}

rt::Int TouchController::movedHDirectionButton(rt::Int key) {
    g2d::col::Point* dir = swipeDir->get(key);
    return dir ? static_cast<rt::Int>(std::trunc(dir->x)) : 0;
}

rt::Int TouchController::getHorizMoveDir(input::ButtonTouch* button) {
    rt::Float d = button->currentPoint->x - button->startPoint->x, t = swipeThreshold();
    return d > t ? 1 : d < -t ? -1 : 0;
}

rt::Int TouchController::getVertMoveDir(input::ButtonTouch* button) {
    rt::Float d = button->currentPoint->y - button->startPoint->y, t = swipeThreshold();
    return d > t ? 1 : d < -t ? -1 : 0;
}

rt::Float TouchController::getJoystickValue(rt::Int key, bool raw, std::optional<rt::Float> deadZone) {
    rt::Float x = joystick ? joystick->coords.x : 0, y = joystick ? joystick->coords.y : 0;
    rt::Float v = 0, def = 0;
    switch (key) {
        case 16:
        case 17:
        case 18:
            v = x;
            def = Const::deadzonePadTouchX;
            break;
        case 19:
            v = y;
            def = Const::deadzonePadTouchY;
            break;
        case 20:
            v = std::abs(x) < Const::limitXDown ? y : 0;
            def = Const::deadzonePadTouchY;
            break;
        case 21:
            v = std::abs(x) < Const::limitXUp ? y : 0;
            def = Const::deadzonePadTouchY;
            break;
        default: break;
    }
    rt::Float d = deadZone.value_or(-1) >= 0 ? *deadZone : def;
    if (raw) return v < -d ? -1 : v > d ? 1 : 0;
    return -d < v && v < d ? 0 : v;
}

bool TouchController::checkJoystickStatus(rt::Int key) {
    if (!joystick) return false;
    switch (key) {
        case 16:
        case 19: return getJoystickValue(key, true) != 0;
        case 17:
        case 20: return getJoystickValue(key, true) < 0;
        case 18:
        case 21: return getJoystickValue(key, true) > 0;
        default: return false;
    }
}

bool TouchController::checkJoystickRawStatus(rt::Int key) {
    if (!joystick) return false;
    switch (key) {
        case 17: return getJoystickValue(16, false) < -RAW_DIRECTION_THRESHOLD;
        case 18: return getJoystickValue(16, false) > RAW_DIRECTION_THRESHOLD;
        case 20: return getJoystickValue(19, false) < -RAW_DIRECTION_THRESHOLD;
        case 21: return getJoystickValue(19, false) > RAW_DIRECTION_THRESHOLD;
        default: return false;
    }
}

std::optional<rt::Int> TouchController::getTouchMapping(rt::Int action) {
    // Actions 0 to 13, 16 and 28; the others have no on-screen input.
    static constexpr rt::Int KEYS[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 21, 17, 20, 18};
    if (action >= 0 && action <= 13) return KEYS[action];
    if (action == 16) return 22;
    if (action == 28) return 4;
    return std::nullopt;
}

bool TouchController::get_hasAnyActiveButton() {
    for (const auto& entry : *buttons) {
        input::ButtonTouch* b = entry.value;
        if (b->pressed || b->moved || b->needRelease) return true;
    }
    return false;
}

void TouchController::swipe(rt::Int key, input::ButtonTouch* b) {
    auto* dir = new g2d::col::Point(getHorizMoveDir(b), getVertMoveDir(b));
    for (const auto& entry : *frameState) frameState->set(entry.key, ButtonState::RELEASED);
    for (const auto& entry : *buttons)
        if (entry.value != b) entry.value->reset();
    swipeDir->set(key, dir);
    frameState->set(key, ButtonState::MOVED);
}

rt::Float TouchController::swipeThreshold() {
    rt::Float scale = Main::ME ? Main::ME->pixelScale : 1;
    return Const::swipeDetectionThreshold * scale;
}

bool TouchController::stateIs(rt::Map<rt::Int, ButtonState>* states, rt::Int key, ButtonState s) {
    ButtonState* found = states->getPtr(key);
    return found && *found == s;
}

}  // namespace pl
