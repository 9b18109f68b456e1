#include "gcore/Key.h"

#include "gcore/Event.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Array.h"

namespace gcore {

bool Key::initDone = false;
rt::Array<rt::Int>* Key::keyPressed = nullptr;
bool Key::ALLOW_KEY_REPEAT = false;
rt::Fn<void(Event*)> Key::listener;

void Key::initialize() {
    if (initDone) dispose();
    initDone = true;
    keyPressed = new rt::Array<rt::Int>();
    if (!listener) listener = [](Event* e) { onEvent(e); };
    Window::getInstance()->addEventTarget(listener);
}

void Key::dispose() {
    if (!initDone) return;
    if (Window::getInstance()) Window::getInstance()->removeEventTarget(listener);
    initDone = false;
    keyPressed = new rt::Array<rt::Int>();
}

void Key::onEvent(Event* e) {
    if (!keyPressed) keyPressed = new rt::Array<rt::Int>();
    rt::Int stamp = Timer::frameCount + 1;
    switch (e->kind) {
        case EventKind::EKeyDown:
            if (!ALLOW_KEY_REPEAT && keyPressed->get(e->keyCode) > 0) return;
            keyPressed->set(e->keyCode, stamp);
            break;
        case EventKind::EKeyUp: keyPressed->set(e->keyCode, -stamp); break;
        case EventKind::EPush:
            // The left button (and every touch) is not recorded as a key.
            if (e->button >= 1 && e->button <= 4) keyPressed->set(e->button, stamp);
            break;
        case EventKind::ERelease:
            if (e->button >= 0 && e->button <= 4) keyPressed->set(e->button, -stamp);
            break;
        case EventKind::EWheel:
            // Wheel codes are never released.
            keyPressed->set(e->wheelDelta > 0 ? 6 : 5, stamp);
            break;
        default: break;
    }
}

bool Key::isDown(rt::Int code) { return keyPressed && keyPressed->get(code) > 0; }

bool Key::isPressed(rt::Int code) {
    // Stamps start at 1: before the first frame nothing reads as pressed.
    rt::Int stamp = keyPressed ? keyPressed->get(code) : 0;
    return stamp > 0 && stamp == Timer::frameCount;
}

}  // namespace gcore
