#include "g3d/Engine.h"

#include "g3d/impl/GlDriver.h"
#include "gcore/App.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Clock.h"

namespace g3d {

Engine* Engine::CURRENT = nullptr;

Engine::Engine(bool hardware, rt::Int antiAlias) : hardware(hardware), antiAlias(antiAlias) {
    gcore::Window* window = gcore::Window::getInstance();
    width = window->get_width();
    height = window->get_height();
    driver = new impl::GlDriver(window->window, antiAlias);
    Engine* self = this;
    window->addResizeEvent([self] { self->onWindowResize(); });
    CURRENT = this;
    lastTime = rt::Clock::stamp();
}

void Engine::init() {
    Engine* self = this;
    driver->init([self](bool disposed) { self->onCreate(disposed); }, !hardware);
}

void Engine::onCreate(bool disposed) {
    gcore::Window* window = gcore::Window::getInstance();
    resize(window->get_width(), window->get_height());
    ready = true;
    if (onReady) onReady();
}

void Engine::onWindowResize() {
    gcore::Window* window = gcore::Window::getInstance();
    resize(window->get_width(), window->get_height());
    if (onResized) onResized();
}

void Engine::resize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
    driver->resize(w, h);
}

bool Engine::render(gcore::App* app) {
    if (!driver->begin(gcore::Timer::frameCount)) return false;
    if (backgroundColor) clear(*backgroundColor, 1.0, 0);
    app->render(this);
    driver->end();
    // The measured rate follows the frame times smoothly, a single odd frame moving it at most
    // by a factor of two.
    rt::Float now = rt::Clock::stamp();
    rt::Float delta = now - lastTime;
    lastTime = now;
    if (delta > 0) {
        rt::Float fps = 1 / delta;
        if (fps > realFps * 2) fps = realFps * 2;
        if (fps < realFps * 0.5) fps = realFps * 0.5;
        rt::Float f = delta / 0.5;
        if (f > 0.3) f = 0.3;
        realFps = realFps * (1 - f) + fps * f;
    }
    return true;
}

void Engine::clear(std::optional<rt::Int> color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) {
    float rgba[4];
    if (color) {
        auto c = static_cast<rt::UInt>(*color);
        rgba[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
        rgba[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
        rgba[2] = static_cast<float>(c & 0xFF) / 255.0f;
        rgba[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
    }
    driver->clear(color ? rgba : nullptr, depth, stencil);
}

}  // namespace g3d
