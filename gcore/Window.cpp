#include "gcore/Window.h"

namespace gcore {

Window::Window(rt::String title, rt::Int width, rt::Int height) : windowWidth(width), windowHeight(height) {}

void Window::addResizeEvent(rt::Fn<void()> f) { resizeEvents->unshift(f); }

void Window::onResize() {
    // A listener may add another while being called: walk by index over the current length.
    for (rt::Int i = 0; i < resizeEvents->length(); i++) (*resizeEvents)[i]();
}

void Window::setFullScreen(bool on) {
    rt::Int mode = on ? fullScreenMode : 0;
    if (mode != displayMode) displayMode = mode;
}

}  // namespace gcore
