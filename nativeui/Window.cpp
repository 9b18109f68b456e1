#include "nativeui/Window.h"

#include "nativeui/UI.h"

namespace nativeui {

void Window::destroy() {
    if (!h) return;
    UI::destroyWindow(h);
    h = nullptr;
}

}  // namespace nativeui
