#include "sdl/Sdl.h"

#include <SDL.h>

#include <clocale>
#include <cstdlib>

#include "nativeui/UI.h"
#include "platform/Device.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "sdl/Event.h"

namespace sdl {

namespace {

// SDL's window sub-events -> the engine's window states; -1 drops the event (NONE, RESIZED,
// which is always followed by SIZE_CHANGED, and everything SDL added later).
rt::Int windowStateOf(Uint8 sub) {
    switch (sub) {
        case SDL_WINDOWEVENT_SHOWN: return 0;
        case SDL_WINDOWEVENT_HIDDEN: return 1;
        case SDL_WINDOWEVENT_EXPOSED: return 2;
        case SDL_WINDOWEVENT_MOVED: return 3;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return 4;
        case SDL_WINDOWEVENT_MINIMIZED: return 5;
        case SDL_WINDOWEVENT_MAXIMIZED: return 6;
        case SDL_WINDOWEVENT_RESTORED: return 7;
        case SDL_WINDOWEVENT_ENTER: return 8;
        case SDL_WINDOWEVENT_LEAVE: return 9;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return 10;
        case SDL_WINDOWEVENT_FOCUS_LOST: return 11;
        case SDL_WINDOWEVENT_CLOSE: return 12;
        default: return -1;
    }
}

void setTouch(const SDL_TouchFingerEvent& f, Event* e) {
    // Products in single precision, truncated toward zero, as the touch layer has always read them.
    e->mouseX = rt::toInt(static_cast<float>(f.x * 10000.0f));
    e->mouseY = rt::toInt(static_cast<float>(f.y * 10000.0f));
    e->fingerX = f.x;
    e->fingerY = f.y;
    auto id = static_cast<std::uint64_t>(f.fingerId);
    e->fingerIdHigh = static_cast<rt::Int>(static_cast<rt::UInt>(id >> 32));
    e->fingerIdLow = static_cast<rt::Int>(static_cast<rt::UInt>(id & 0xFFFFFFFFu));
}

// One character of up to four UTF-8 bytes, little-endian, cut at the first zero byte.
rt::Int textBytes(const char* text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    rt::UInt v = 0;
    for (int i = 0; i < 4 && b[i] != 0; i++) v |= static_cast<rt::UInt>(b[i]) << (8 * i);
    return static_cast<rt::Int>(v);
}

}  // namespace

bool Sdl::initDone = false;
bool Sdl::isWin32 = false;
rt::Int Sdl::requiredGLMajor = 3;
rt::Int Sdl::requiredGLMinor = 2;
rt::Fn<bool()> Sdl::onGlContextRetry;
rt::Fn<void()> Sdl::onGlContextError;
Event* Sdl::event = nullptr;
rt::Int Sdl::highDpiFlag = 0;
SDL_Window* Sdl::gameWindow = nullptr;
bool Sdl::inBackground = false;

void Sdl::init() {
    if (initDone) return;
    initDone = true;
    if (!event) event = new Event();
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SDL_SetHint("SDL_ACCELEROMETER_AS_JOYSTICK", "0");
    SDL_SetHint("SDL_GAMECONTROLLERCONFIG_FILE", "gamecontrollerdb.txt");
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
    if (SDL_Init(SDL_INIT_EVERYTHING) != 0)
        throw rt::Error(rt::String(u"SDL_Init failed: ") + rt::String::fromUtf8(SDL_GetError()));
    std::setlocale(LC_ALL, "C");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    highDpiFlag = highDpiFlagFor(platform::Device::getDeviceModelName());
    // Touches and the mouse stay separate event streams.
    SDL_SetHint("SDL_IOS_HIDE_HOME_INDICATOR", "2");
    SDL_SetHint("SDL_TOUCH_MOUSE_EVENTS", "0");
    SDL_SetHint("SDL_MOUSE_TOUCH_EVENTS", "0");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    isWin32 = false;
}

rt::Int Sdl::highDpiFlagFor(const rt::String& modelName) {
    static const char16_t* const POINT_RESOLUTION[] = {u"iPad Air",  u"iPad Mini 2",   u"iPad Mini 3", u"iPhone 5s",
                                                       u"iPhone 6",  u"iPhone 6 Plus", u"iPod Touch",  u"Simulator"};
    for (const char16_t* name : POINT_RESOLUTION)
        if (modelName == rt::String::fromUnits(name)) return 0;
    return SDL_WINDOW_ALLOW_HIGHDPI;
}

rt::Array<rt::String>* Sdl::getDevices() {
    // This platform layer knows no graphics-device names.
    return filterDevices(new rt::Array<rt::String>());
}

rt::Array<rt::String>* Sdl::filterDevices(rt::Array<rt::String>* names) {
    auto* out = new rt::Array<rt::String>();
    for (rt::Int i = 0; i < names->length() && i < 16; i++) {
        rt::String name = (*names)[i].trim();
        if (name.startsWith(u"RDP") || out->contains(name)) continue;
        out->push(name);
    }
    return out;
}

rt::String Sdl::glContextErrorMessage() {
    rt::Array<rt::String>* devices = getDevices();
    rt::String card = devices->isEmpty() ? rt::String(u"Unknown") : (*devices)[0];
    return rt::String(u"The application was unable to create an OpenGL context\nfor your ") + card +
           u" video card.\nOpenGL " + rt::String::ofInt(requiredGLMajor) + u"." + rt::String::ofInt(requiredGLMinor) +
           u"+ is required, please update your driver.";
}

bool Sdl::defaultGlContextRetry() { return false; }

void Sdl::defaultGlContextError() {
    nativeui::UI::dialog(u"OpenGL Error", glContextErrorMessage(), 2);
    std::exit(-1);
}

bool Sdl::processEvents(const rt::Fn<bool(Event*)>& onEvent) {
    if (!event) event = new Event();
    while (pollEvent(event)) {
        bool accepted = onEvent(event);
        if (event->type == 0 && accepted) return false;
    }
    return true;
}

bool Sdl::pollEvent(Event* e) {
    SDL_Event src;
    while (SDL_PollEvent(&src)) {
        if (translate(src, e)) return true;
    }
    return false;
}

bool Sdl::translate(const SDL_Event& src, Event* e) {
    switch (src.type) {
        case SDL_QUIT: e->type = 0; return true;
        case SDL_APP_TERMINATING: e->type = 400; return true;
        case SDL_APP_LOWMEMORY: e->type = 401; return true;
        case SDL_APP_WILLENTERBACKGROUND:
            e->type = 402;
            inBackground = true;
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
            e->type = 403;
            inBackground = true;
            return true;
        case SDL_APP_WILLENTERFOREGROUND: e->type = 404; return true;
        case SDL_APP_DIDENTERFOREGROUND:
            e->type = 405;
            inBackground = false;
            return true;
        case SDL_DISPLAYEVENT:
            // Any display change (an orientation change above all) reads as a size change.
            e->type = 6;
            e->state = 4;
            return true;
        case SDL_WINDOWEVENT: {
            rt::Int state = windowStateOf(src.window.event);
            if (state < 0) return false;
            e->type = 6;
            e->state = state;
            return true;
        }
        case SDL_KEYDOWN:
            e->type = 7;
            e->keyCode = src.key.keysym.sym;
            e->scanCode = src.key.keysym.scancode;
            e->keyRepeat = src.key.repeat != 0;
            return true;
        case SDL_KEYUP:
            e->type = 8;
            e->keyCode = src.key.keysym.sym;
            e->scanCode = src.key.keysym.scancode;
            return true;
        case SDL_TEXTINPUT:
            e->type = 9;
            e->keyCode = textBytes(src.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e->type = src.type == SDL_MOUSEBUTTONDOWN ? 3 : 4;
            e->button = src.button.button;
            e->mouseX = src.button.x;
            e->mouseY = src.button.y;
            return true;
        case SDL_MOUSEWHEEL:
            e->type = 5;
            e->mouseX = src.wheel.x;
            e->mouseY = src.wheel.y;
            e->wheelDelta = src.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -src.wheel.y : src.wheel.y;
            return true;
        case SDL_JOYAXISMOTION:
            e->type = 300;
            e->button = src.jaxis.axis;
            e->value = src.jaxis.value;
            return true;
        case SDL_JOYBALLMOTION:
            e->type = 301;
            e->button = src.jball.ball;
            e->mouseXRel = src.jball.xrel;
            e->mouseYRel = src.jball.yrel;
            return true;
        case SDL_JOYHATMOTION:
            e->type = 302;
            e->button = src.jhat.hat;
            e->value = src.jhat.value;
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            e->type = src.type == SDL_JOYBUTTONDOWN ? 303 : 304;
            e->button = src.jbutton.button;
            return true;
        case SDL_JOYDEVICEADDED: e->type = 305; return true;
        case SDL_JOYDEVICEREMOVED: e->type = 306; return true;
        case SDL_CONTROLLERAXISMOTION:
            e->type = 104;
            e->controller = src.caxis.which;
            e->button = src.caxis.axis;
            e->value = src.caxis.value;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e->type = src.type == SDL_CONTROLLERBUTTONDOWN ? 102 : 103;
            e->controller = src.cbutton.which;
            e->button = src.cbutton.button;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            e->type = src.type == SDL_CONTROLLERDEVICEADDED ? 100 : 101;
            e->controller = src.cdevice.which;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            e->type = src.type == SDL_FINGERDOWN ? 200 : src.type == SDL_FINGERUP ? 201 : 202;
            setTouch(src.tfinger, e);
            return true;
        default:
            // Mouse motion, text editing, key-map changes, remaps and system window-manager
            // events are never reported.
            return false;
    }
}

rt::String Sdl::detectKeyboardLayout() {
    // Without a keyboard of its own (no video yet, or the offscreen and dummy drivers of a
    // headless run) SDL answers from its built-in US keymap, which says nothing of the player's.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) return u"unknown";
    return keyboardLayoutOf(SDL_GetKeyFromScancode(SDL_SCANCODE_Q), SDL_GetKeyFromScancode(SDL_SCANCODE_W),
                            SDL_GetKeyFromScancode(SDL_SCANCODE_Y));
}

rt::String Sdl::keyboardLayoutOf(rt::Int q, rt::Int w, rt::Int y) {
    char a = static_cast<char>(q & 0xFF), b = static_cast<char>(w & 0xFF), c = static_cast<char>(y & 0xFF);
    if (a == 'q' && b == 'w' && c == 'y') return u"qwerty";
    if (a == 'a' && b == 'z' && c == 'y') return u"azerty";
    if (a == 'q' && b == 'w' && c == 'z') return u"qwertz";
    if (a == 'q' && b == 'z' && c == 'y') return u"qzerty";
    return u"unknown";
}

namespace {

// The screen in pixels: the native bounds in landscape terms with the high-DPI flag, else the
// display's current mode.
void screenSize(rt::Int& width, rt::Int& height) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) mode.w = mode.h = 0;
    if (!Sdl::highDpiFlag) {
        width = mode.w;
        height = mode.h;
        return;
    }
    rt::Int w = platform::Device::nativeWidth > 0 ? platform::Device::nativeWidth : mode.w;
    rt::Int h = platform::Device::nativeHeight > 0 ? platform::Device::nativeHeight : mode.h;
    width = w > h ? w : h;
    height = w > h ? h : w;
}

}  // namespace

rt::Int Sdl::getScreenWidth() {
    rt::Int w = 0, h = 0;
    screenSize(w, h);
    return w;
}

rt::Int Sdl::getScreenHeight() {
    rt::Int w = 0, h = 0;
    screenSize(w, h);
    return h;
}

void Sdl::setRelativeMouseMode(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

}  // namespace sdl
