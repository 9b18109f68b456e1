#include "gcore/Window.h"

#include <cstdio>

#include "gcore/Event.h"
#include "gcore/Pad.h"
#include "gcore/System.h"
#include "rt/Array.h"
#include "sdl/Event.h"
#include "sdl/Window.h"

namespace gcore {

namespace {

constexpr rt::Int LEFT_BIT = 256;
constexpr rt::Int RIGHT_BIT = 512;

void trace(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

rt::Array<rt::Int>* codeMap() {
    if (!Window::CODEMAP) {
        Window::CODEMAP = new rt::Array<rt::Int>(Window::CODEMAP_LENGTH);
        for (rt::Int i = 0; i < Window::CODEMAP_LENGTH; i++) (*Window::CODEMAP)[i] = i;
    }
    return Window::CODEMAP;
}

}  // namespace

rt::Array<rt::Int>* Window::CODEMAP = nullptr;
Window* Window::inst = nullptr;

Window::Window(rt::Int width, rt::Int height)
    : resizeEvents(new rt::Array<rt::Fn<void()>>()),
      eventTargets(new rt::Array<rt::Fn<void(Event*)>>()),
      windowWidth(width),
      windowHeight(height),
      onClose([] { return true; }) {}

Window::Window(const rt::String& title, rt::Int width, rt::Int height) : Window(width, height) {
    window = new sdl::Window(title, width, height);
    windowWidth = window->get_width();
    windowHeight = window->get_height();
}

Window* Window::detached(rt::Int width, rt::Int height) { return new Window(width, height); }

Window* Window::getInstance() { return inst; }

void Window::addEventTarget(rt::Fn<void(Event*)> f) { eventTargets->push(f); }

void Window::removeEventTarget(const rt::Fn<void(Event*)>& f) { eventTargets->remove(f); }

void Window::addResizeEvent(rt::Fn<void()> f) { resizeEvents->unshift(f); }

void Window::onResize() {
    for (rt::Int i = 0; i < resizeEvents->length(); i++) (*resizeEvents)[i]();
}

void Window::event(Event* e) {
    for (rt::Int i = 0; i < eventTargets->length();) {
        rt::Fn<void(Event*)> target = (*eventTargets)[i];
        target(e);
        // A target that removed itself left the next one at its own place.
        if (i < eventTargets->length() && (*eventTargets)[i] == target) i++;
    }
}

void Window::setFullScreen(bool on) {
    rt::Int mode = on ? fullScreenMode : 0;
    if (window && mode != window->displayMode) window->set_displayMode(mode);
}

void Window::initChars() {
    rt::Array<rt::Int>& m = *codeMap();
    for (rt::Int i = 0; i < CODEMAP_LENGTH; i++) m[i] = i;
    for (rt::Int i = 0; i < 26; i++) m[97 + i] = 65 + i;        // a..z
    for (rt::Int i = 0; i < 12; i++) m[1058 + i] = 112 + i;     // F1..F12
    m[1084] = 111;                                              // keypad /
    m[1085] = 106;                                              // keypad *
    m[1086] = 109;                                              // keypad -
    m[1087] = 107;                                              // keypad +
    m[1088] = 108;                                              // keypad enter
    for (rt::Int i = 0; i < 9; i++) m[1089 + i] = 97 + i;       // keypad 1..9
    m[1098] = 96;                                               // keypad 0
    m[1099] = 110;                                              // keypad .
    m[1224] = 17 | LEFT_BIT;                                    // left control
    m[1228] = 17 | RIGHT_BIT;                                   // right control
    m[1225] = 16 | LEFT_BIT;                                    // left shift
    m[1229] = 16 | RIGHT_BIT;                                   // right shift
    m[1226] = 18 | LEFT_BIT;                                    // left alt
    m[1230] = 18 | RIGHT_BIT;                                   // right alt
    m[1073] = 45;                                               // insert
    m[127] = 46;                                                // delete
    m[1074] = 36;                                               // home
    m[1077] = 35;                                               // end
    m[1075] = 33;                                               // page up
    m[1078] = 34;                                               // page down
    m[1079] = 39;                                               // right
    m[1080] = 37;                                               // left
    m[1081] = 40;                                               // down
    m[1082] = 38;                                               // up
}

rt::Int Window::keyCodeOf(rt::Int nativeSymbol) {
    rt::Int k = nativeSymbol;
    if (k & (1 << 30)) k = (k & 0x3FFFFFFF) + 1000;
    return codeMap()->get(k);
}

rt::Int Window::charCodeOf(rt::Int textBytes) {
    rt::Int c = textBytes & 0xFF;
    rt::Int b1 = (textBytes >> 8) & 0xFF, b2 = (textBytes >> 16) & 0xFF, b3 = (textBytes >> 24) & 0xFF;
    if (c < 0x7F) return c;
    if (c <= 0xDF) return ((c & 0x3F) << 6) | (b1 & 0x7F);
    if (c <= 0xEF) return ((c & 0x1F) << 12) | ((b1 & 0x7F) << 6) | (b2 & 0x7F);
    return ((c & 0x0F) << 18) | ((b1 & 0x7F) << 12) | ((b2 & 0x7F) << 6) | (b3 & 0x7F);
}

void Window::onKey(sdl::Event* e, bool down) {
    if (e->keyCode & (1 << 30)) e->keyCode = (e->keyCode & 0x3FFFFFFF) + 1000;
    rt::Int k = e->keyCode;
    auto* ev = new Event(down ? EventKind::EKeyDown : EventKind::EKeyUp);
    ev->keyCode = codeMap()->get(k);  // 0 past the table
    if (ev->keyCode & (LEFT_BIT | RIGHT_BIT)) {
        // The plain modifier goes out first, the left- or right-hand one after it.
        e->keyCode = ev->keyCode & 0xFF;
        onEvent(e);
    }
    event(ev);
}

bool Window::onEvent(sdl::Event* e) {
    switch (e->type) {
        case 0: return onClose ? onClose() : true;
        case 1:
        case 3:
        case 4: {
            curMouseX = e->mouseX;
            curMouseY = e->mouseY;
            EventKind kind = e->type == 1 ? EventKind::EMove : e->type == 3 ? EventKind::EPush : EventKind::ERelease;
            auto* ev = new Event(kind, curMouseX, curMouseY);
            if (e->type != 1) {
                rt::Int b = e->button;
                ev->button = b == 1 ? 0 : b == 2 ? 2 : b == 3 ? 1 : b - 1;
            }
            event(ev);
            break;
        }
        case 5: {
            auto* ev = new Event(EventKind::EWheel, curMouseX, curMouseY);
            ev->wheelDelta = -e->wheelDelta;
            event(ev);
            break;
        }
        case 6:
            switch (e->state) {
                case 4:
                    if (window) {
                        windowWidth = window->get_width();
                        windowHeight = window->get_height();
                    }
                    onResize();
                    break;
                case 8: event(new Event(EventKind::EOver)); break;
                case 9: event(new Event(EventKind::EOut)); break;
                case 10:
                    wasBlurred = false;
                    event(new Event(EventKind::EFocus));
                    break;
                case 11:
                    wasBlurred = true;
                    event(new Event(EventKind::EFocusLost));
                    break;
                default: break;
            }
            break;
        case 7: onKey(e, true); break;
        case 8: onKey(e, false); break;
        case 9: {
            auto* ev = new Event(EventKind::ETextInput, curMouseX, curMouseY);
            ev->charCode = charCodeOf(e->keyCode);
            event(ev);
            break;
        }
        case 200:
        case 201:
        case 202: {
            EventKind kind = e->type == 200 ? EventKind::EPush : e->type == 201 ? EventKind::ERelease : EventKind::EMove;
            // Single precision, as the touch layer has always placed fingers.
            float x = e->fingerX * static_cast<float>(windowWidth);
            float y = e->fingerY * static_cast<float>(windowHeight);
            std::int64_t finger = static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(static_cast<rt::UInt>(e->fingerIdHigh)) << 32) |
                static_cast<rt::UInt>(e->fingerIdLow));
            event(new Event(kind, x, y, finger));
            break;
        }
        case 400: trace("App Terminating"); break;
        case 401: trace("LOW MEMORY"); break;
        case 402:
            System::appInBackground = true;
            event(new Event(EventKind::EWillEnterBackground));
            break;
        case 403:
            System::appInBackground = true;
            event(new Event(EventKind::EDidEnterBackground));
            break;
        case 404:
            System::appInBackground = false;
            event(new Event(EventKind::EWillEnterForeground));
            break;
        case 405:
            System::appInBackground = false;
            event(new Event(EventKind::EDidEnterForeground));
            break;
        case 100:
        case 101:
        case 102:
        case 103:
        case 104: Pad::onEvent(e); break;
        default:
            // Joystick codes and the rest carry nothing the window reads.
            break;
    }
    return true;
}

}  // namespace gcore
