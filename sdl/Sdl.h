#pragma once
// The platform bridge over SDL2: the one-time start of SDL with its hints and OpenGL ES
// attributes, the translation of SDL's events into the flat native record the engine reads, the
// keyboard-layout guess and the screen-size queries usable before any window exists.
//
// How the pieces meet: gcore::System::start calls init, then builds its window (sdl::Window);
// each pass of the frame loop calls processEvents with the engine window's onEvent; the present
// of sdl::Window parks the game while the background flag below is set.
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

union SDL_Event;
struct SDL_Window;

namespace rt {
template <class T>
class Array;
}

namespace sdl {

class Event;

class Sdl {
public:
    // -- start-up --
    // Starts SDL once: hints, all subsystems, the C locale, the OpenGL ES 3.0 attributes and the
    // high-DPI decision. Later calls do nothing. Throws "SDL_Init failed: ..." when SDL refuses.
    static void init();
    // The high-DPI window flag (0x2000 or 0) for a device model name: the older devices and the
    // simulator render at point resolution.
    static rt::Int highDpiFlagFor(const rt::String& modelName);
    // The graphics-device names quoted in the context error: up to 16, trimmed, without names
    // starting with "RDP" or seen before. This platform layer supplies none.
    static rt::Array<rt::String>* getDevices();
    // The filter of getDevices over the names a platform gives (at most the first 16).
    static rt::Array<rt::String>* filterDevices(rt::Array<rt::String>* names);
    // The text of the OpenGL context error box.
    static rt::String glContextErrorMessage();
    // The defaults of the two replaceable functions below.
    static bool defaultGlContextRetry();
    [[noreturn]] static void defaultGlContextError();

    // -- events --
    // Hands every pending event to onEvent; false as soon as a quit event was accepted (the
    // rest stays queued for the next call), true when the queue ran empty.
    static bool processEvents(const rt::Fn<bool(Event*)>& onEvent);
    // Fills e with the next translatable event; false when SDL's queue is empty.
    static bool pollEvent(Event* e);
    // Translates one SDL event into e and updates the background flag; false (e untouched) for
    // the events the engine does not read.
    static bool translate(const SDL_Event& src, Event* e);
    // "qwerty", "azerty", "qwertz", "qzerty" or "unknown", from the key symbols at the Q, W and Y
    // positions; "unknown" headless, where there is no keyboard to ask.
    static rt::String detectKeyboardLayout();
    // The same decision from the three symbols (only their low 8 bits count).
    static rt::String keyboardLayoutOf(rt::Int q, rt::Int w, rt::Int y);

    // -- screen --
    // The screen size in pixels, in landscape terms with the high-DPI flag; usable before any
    // window exists.
    static rt::Int getScreenWidth();
    static rt::Int getScreenHeight();
    static void setRelativeMouseMode(bool on);

    // -- state --
    static bool initDone;             // set by the first init
    static bool isWin32;              // always false here
    static rt::Int requiredGLMajor;   // quoted in the context error message
    static rt::Int requiredGLMinor;
    // Asked whether to try the window and context again after a failure; null means the
    // default (no retry).
    static rt::Fn<bool()> onGlContextRetry;
    // Called when the context fails and no retry is wanted; null means the default (error box,
    // then exit with -1).
    static rt::Fn<void()> onGlContextError;
    // The record every poll fills; made by init (or the first poll).
    static Event* event;

    // Platform-layer state read by the window, the present and the platform services.
    static rt::Int highDpiFlag;        // 0x2000 (SDL_WINDOW_ALLOW_HIGHDPI) or 0, decided by init
    static SDL_Window* gameWindow;     // the SDL window of the first sdl::Window
    static bool inBackground;          // the application is in (or entering) the background
};

}  // namespace sdl
