#pragma once
// The single application window: its drawable size, its resize listeners and its
// full-screen mode.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gcore {

class Window : public rt::Object {
public:
    // -- life cycle --
    Window(rt::String title, rt::Int width, rt::Int height);
    static Window* getInstance() { return inst; }

    // -- resizing --
    // New listeners go to the front: the one added last runs first.
    void addResizeEvent(rt::Fn<void()> f);
    // Calls every resize listener, front to back; call after windowWidth/windowHeight changed.
    void onResize();

    // -- display mode --
    void setFullScreen(bool on);

    static inline Window* inst = nullptr;

    rt::Array<rt::Fn<void()>>* resizeEvents = new rt::Array<rt::Fn<void()>>();
    rt::Int fullScreenMode = 2;  // display mode used for full screen
    rt::Int displayMode = 0;     // current display mode: 0 windowed
    rt::Int windowWidth = 0;     // drawable size, pixels
    rt::Int windowHeight = 0;
};

}  // namespace gcore
