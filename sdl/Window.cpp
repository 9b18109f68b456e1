#include "sdl/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <ctime>

#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Regex.h"
#include "sdl/GL.h"
#include "sdl/Sdl.h"

namespace sdl {

namespace {

// Compiles one stage; throws what with the info log on failure.
GLuint compile(GLenum stage, const rt::String& source, const char16_t* what) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.utf8();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != 1) {
        rt::String log = GL::getShaderInfoLog(shader);
        glDeleteShader(shader);
        throw rt::Error(rt::String::fromUnits(what) + u" (" + log + u")");
    }
    return shader;
}

}  // namespace

rt::UInt Window::frameRateLimit = 30;
bool Window::frameCap = true;
rt::Float Window::lastPresent = 0;
rt::Fn<void(rt::Float)> Window::sleepFor;
rt::Array<Window*>* Window::windows = nullptr;

Window::Window(rt::String title, rt::Int width, rt::Int height, rt::Int x, rt::Int y, rt::Int flags) {
    for (;;) {
        create(width, height);
        if (glctx && testGL()) break;
        destroy();
        bool retry = Sdl::onGlContextRetry ? Sdl::onGlContextRetry() : Sdl::defaultGlContextRetry();
        if (retry) continue;
        if (Sdl::onGlContextError)
            Sdl::onGlContextError();
        else
            Sdl::defaultGlContextError();
        break;
    }
    set_title(title);
    if (!windows) windows = new rt::Array<Window*>();
    windows->push(this);
    set_vsync(true);
}

void Window::create(rt::Int width, rt::Int height) {
    Uint32 flags = static_cast<Uint32>(Sdl::highDpiFlag) | SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
    win = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!win) throw rt::Error(u"Failed to create window");
    Sdl::gameWindow = win;
    glctx = SDL_GL_GetCurrentContext();
    if (!glctx) glctx = SDL_GL_CreateContext(win);
    if (glctx) SDL_GL_MakeCurrent(win, glctx);
}

void Window::destroy() {
    try {
        if (win) SDL_DestroyWindow(win);
        if (glctx) SDL_GL_DeleteContext(glctx);
    } catch (...) {
        // Destroying is best effort: the handles go away whatever happened.
    }
    // Nothing may reach a destroyed window through the game-window handle.
    if (Sdl::gameWindow == win) Sdl::gameWindow = nullptr;
    win = nullptr;
    glctx = nullptr;
    if (windows) windows->remove(this);
}

bool Window::testGL() {
    try {
        rt::String glsl = GL::getParameter(GL_SHADING_LANGUAGE_VERSION);
        rt::String version = GL::getParameter(GL_VERSION);
        rt::Int v = testShaderVersion(version, glsl);
        rt::String head = rt::String(u"#version ") + rt::String::ofInt(v) + u"\n";
        GLuint vs = compile(GL_VERTEX_SHADER, head + u"void main() { gl_Position = vec4(1.0); }", u"Failed to compile VS");
        GLuint fs = compile(GL_FRAGMENT_SHADER, head + testFragmentBody(isES(version)), u"Failed to compile FS");
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        rt::String log = ok == 1 ? rt::String() : GL::getProgramInfoLog(program);
        // The test program only proves the compiler works: nothing of it stays behind.
        glDeleteProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        if (ok != 1) throw rt::Error(rt::String(u"Failed to link (") + log + u")");
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

bool Window::isES(const rt::String& glVersion) { return !glVersion.isNull() && glVersion.contains(u"ES"); }

rt::Int Window::testShaderVersion(const rt::String& glVersion, const rt::String& glslVersion) {
    bool matched = false;
    rt::Int n = 0;
    if (!glslVersion.isNull()) {
        rt::Regex* number = rt::Regex::create(u"[0-9]+\\.[0-9]+");
        if (number->match(glslVersion)) {
            matched = true;
            n = rt::toInt(std::floor(number->matched(0).parseFloat() * 100 + 0.5));
        }
    }
    if (isES(glVersion)) return matched ? (n < 100 ? n : 100) : 120;
    return matched ? (n > 150 ? n : 150) : 130;
}

rt::String Window::testFragmentBody(bool es) {
    return es ? rt::String(u"lowp vec4 color; void main() { color = vec4(1.0); }")
              : rt::String(u"out vec4 color; void main() { color = vec4(1.0); }");
}

rt::String Window::set_title(rt::String value) {
    if (value.isNull()) rt::throwNull();
    if (win) SDL_SetWindowTitle(win, value.utf8());
    title = value;
    return value;
}

rt::Int Window::set_displayMode(rt::Int mode) {
    if (mode != displayMode && setFullscreenMode(win, mode)) displayMode = mode;
    return displayMode;
}

bool Window::setFullscreenMode(SDL_Window* w, rt::Int mode) {
    static const Uint32 FLAGS[] = {0, SDL_WINDOW_FULLSCREEN, SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN};
    if (mode < 0 || mode > 3) return false;
    return SDL_SetWindowFullscreen(w, FLAGS[mode]) == 0;
}

rt::Int Window::get_width() {
    rt::Int w = 0, h = 0;
    getSize(w, h);
    return w;
}

rt::Int Window::get_height() {
    rt::Int w = 0, h = 0;
    getSize(w, h);
    return h;
}

void Window::getSize(rt::Int& width, rt::Int& height) {
    int w = 0, h = 0;
    if (Sdl::highDpiFlag)
        SDL_GL_GetDrawableSize(win, &w, &h);
    else
        SDL_GetWindowSize(win, &w, &h);
    width = w;
    height = h;
}

bool Window::set_vsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    vsync = on;
    return on;
}

void Window::present() {
    // A parked application draws nothing: wait in steps of 100 ms for the return to the
    // foreground. The event stays queued, so the engine still receives it from the next poll.
    while (Sdl::inBackground) {
        SDL_Delay(100);
        SDL_PumpEvents();
        SDL_Event ev;
        if (SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_APP_DIDENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND) > 0)
            Sdl::inBackground = false;
    }
    if (win) SDL_GL_SwapWindow(win);
    if (lastPresent == 0) lastPresent = rt::Clock::stamp();
    if (frameCap) {
        rt::Float wait = frameCapSleep(rt::Clock::stamp() - lastPresent, frameRateLimit);
        if (wait > 0) {
            if (sleepFor)
                sleepFor(wait);
            else
                defaultSleep(wait);
        }
        lastPresent = rt::Clock::stamp();
    }
    lastFrame = rt::Clock::stamp();
}

void Window::setFrameRateLimit(rt::Int n) {
    frameRateLimit = n > 0 ? static_cast<rt::UInt>(n) : 0;
    frameCap = n > 0;
}

rt::Float Window::frameCapSleep(rt::Float elapsed, rt::UInt limit) {
    if (limit == 0) return 0;
    // The period and the 2 ms margin are single-precision values widened to double.
    rt::Float period = static_cast<rt::Float>(1.0f / static_cast<float>(limit));
    rt::Float margin = static_cast<rt::Float>(0.002f);
    rt::Float wait = period - elapsed;
    if (wait > margin && wait < period) return wait - margin;
    return 0;
}

void Window::defaultSleep(rt::Float seconds) {
    if (rt::Clock::isManual()) return;
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<rt::Float>(ts.tv_sec)) * 1e9);
    nanosleep(&ts, nullptr);
}

}  // namespace sdl
