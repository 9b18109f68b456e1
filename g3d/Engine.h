#pragma once
// The renderer: created over the window singleton, it starts the graphics driver, tells the
// application when it can draw (onReady), follows the window's size (onResized), and renders
// one frame of an application by beginning the frame, letting the application draw itself and
// ending the frame. The present itself is the frame loop's, through the driver.
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {
class App;
}

namespace g3d {

namespace impl {
class Driver;
}

class Engine : public rt::Object {
public:
    // -- life cycle --
    Engine(bool hardware = true, rt::Int antiAlias = 0);
    // Starts the driver; ready is set and onReady called once it can draw.
    void init();

    // -- per frame --
    // Begins a frame (false, nothing drawn, when it cannot), clears to backgroundColor when one
    // is set, lets app render itself, ends the frame and updates the measured frame rate.
    bool render(gcore::App* app);
    // Clears the current target; absent values are not cleared. color is 0xAARRGGBB.
    void clear(std::optional<rt::Int> color, std::optional<rt::Float> depth = std::nullopt,
               std::optional<rt::Int> stencil = std::nullopt);
    // Resizes the back buffer.
    void resize(rt::Int width, rt::Int height);

    static Engine* CURRENT;

    impl::Driver* driver = nullptr;
    rt::Int width = 0;                          // back-buffer size in pixels
    rt::Int height = 0;
    bool hardware = true;
    rt::Int antiAlias = 0;
    bool ready = false;                         // the driver can draw
    rt::Fn<void()> onReady;                     // called when the engine becomes ready
    rt::Fn<void()> onResized;                   // called after the window size changed
    rt::Float realFps = 60;                     // measured frame rate
    std::optional<rt::Int> backgroundColor;     // 0xAARRGGBB; none: the back buffer is not cleared

private:
    void onCreate(bool disposed);
    void onWindowResize();
    rt::Float lastTime = 0;
};

}  // namespace g3d
