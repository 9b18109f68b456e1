#pragma once
// The game window with its OpenGL ES context: created once at start-up with a context that is
// tested by building a trivial shader pair, then operated by the engine's window (title, size,
// display mode, swap interval) and presented once per frame. The present parks the game while
// the application is in the background and caps the frame rate by sleeping.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

struct SDL_Window;

namespace rt {
template <class T>
class Array;
}

namespace sdl {

class Window : public rt::Object {
public:
    static constexpr rt::Int CENTERED = 0x2FFF0000;  // SDL_WINDOWPOS_CENTERED

    // -- life cycle --
    // Creates the window and a tested context, retrying while onGlContextRetry says so. x, y
    // and flags have no effect here: SDL places the window and its flags are fixed.
    Window(rt::String title, rt::Int width, rt::Int height, rt::Int x = CENTERED, rt::Int y = CENTERED,
           rt::Int flags = 0);
    // Destroys the SDL window and context (errors are swallowed), clears both handles and takes
    // the window out of `windows`.
    void destroy();

    // -- context test --
    // Compiles and links a trivial shader pair on the current context; false on any failure.
    bool testGL();
    // The GLSL version the test writes: GL ES (a GL_VERSION containing "ES") takes
    // min(n, 100), else 120; desktop GL max(n, 150), else 130; n is the first "d.d" of the
    // shading-language version times 100, rounded half up.
    static rt::Int testShaderVersion(const rt::String& glVersion, const rt::String& glslVersion);
    static bool isES(const rt::String& glVersion);
    static rt::String testFragmentBody(bool es);

    // -- properties --
    rt::String set_title(rt::String value);
    // Applies a display mode (0 windowed, 1 full screen, 2 full-screen desktop, 3 full screen);
    // answers the mode in force afterwards, the old one when SDL refuses.
    rt::Int set_displayMode(rt::Int mode);
    static bool setFullscreenMode(SDL_Window* win, rt::Int mode);
    rt::Int get_width();
    rt::Int get_height();
    void getSize(rt::Int& width, rt::Int& height);
    bool set_vsync(bool on);

    // -- per frame --
    // Waits while in the background, swaps, then sleeps out the rest of the frame under the cap.
    void present();

    // -- frame pacing (process-wide) --
    // Cap at n frames a second for n > 0; 0 or less switches the cap off.
    static void setFrameRateLimit(rt::Int n);
    // Seconds the present sleeps after a frame that took `elapsed` seconds under a cap of `limit`
    // frames a second: the rest of the period less 2 ms, nothing when 2 ms or less remain or the
    // frame took longer than the period.
    static rt::Float frameCapSleep(rt::Float elapsed, rt::UInt limit);
    // How the present sleeps; null means the default below.
    static rt::Fn<void(rt::Float)> sleepFor;
    // nanosleep, except under a driven clock: a scripted run's time only moves by its frame step.
    static void defaultSleep(rt::Float seconds);

    static rt::UInt frameRateLimit;  // frames a second
    static bool frameCap;            // whether the present sleeps
    static rt::Float lastPresent;    // clock at the end of the last present, 0 before the first

    // -- open windows --
    static rt::Array<Window*>* windows;

    SDL_Window* win = nullptr;
    void* glctx = nullptr;          // SDL_GLContext
    rt::Float lastFrame = 0;        // clock after the last present, seconds
    rt::String title;
    bool vsync = false;
    rt::Int displayMode = 0;

private:
    // One attempt at the window and its context.
    void create(rt::Int width, rt::Int height);
};

}  // namespace sdl
