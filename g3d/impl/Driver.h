#pragma once
// The renderer's interface to the graphics API: the engine starts it, begins and ends each
// frame through it, clears the current target and has the finished frame presented.
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace rt {
class Bytes;
}

namespace g3d::impl {

class Driver : public rt::Object {
public:
    // -- life cycle --
    // Starts the driver; onCreate(disposed) runs once it can draw (disposed: the context was
    // lost and recreated).
    virtual void init(rt::Fn<void(bool)> onCreate, bool forceSoftware = false) = 0;
    // Whether the context is gone and nothing can be drawn.
    virtual bool isDisposed() = 0;

    // -- per frame --
    // Starts frame number `frame`; false when it cannot begin (nothing is drawn then).
    virtual bool begin(rt::Int frame) = 0;
    // Clears the current target; absent values are not cleared. rgba holds four components
    // 0..1 (null: no colour clear).
    virtual void clear(const float* rgba, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) = 0;
    virtual void end() = 0;
    // Shows the finished frame.
    virtual void present() = 0;
    virtual void resize(rt::Int width, rt::Int height) = 0;
    // The back buffer's pixels, RGBA, top row first (width x height x 4 bytes).
    virtual rt::Bytes* captureRenderBuffer(rt::Int width, rt::Int height) = 0;
};

}  // namespace g3d::impl
