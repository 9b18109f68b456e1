#pragma once
// The OpenGL ES 3.0 driver over the game window's context.
#include "g3d/impl/Driver.h"

namespace sdl {
class Window;
}

namespace g3d::impl {

class GlDriver : public Driver {
public:
    // Works on the context of the given native window (made current at its creation).
    GlDriver(sdl::Window* window, rt::Int antiAlias = 0);

    // The context exists already; the engine hears that the driver is up 1 ms later, from the
    // main loop, once the application object is fully constructed.
    void init(rt::Fn<void(bool)> onCreate, bool forceSoftware = false) override;
    bool isDisposed() override;
    void begin(rt::Int frame) override;
    void clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) override;
    void end() override;
    // The game window's present, once per rendered frame.
    void present() override;
    void resize(rt::Int width, rt::Int height) override;
    rt::Bytes* captureRenderBuffer(rt::Int width, rt::Int height) override;

    sdl::Window* window = nullptr;
    rt::Int antiAlias = 0;
    rt::Int frame = 0;
    rt::Int width = 0;
    rt::Int height = 0;
};

}  // namespace g3d::impl
