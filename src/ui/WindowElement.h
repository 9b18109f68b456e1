#pragma once
// One row of a window: an object (not a scene node) that owns a row of the window's element
// flow, with a background container drawn behind a horizontal content flow, and that sizes the
// row to the window's usable width at every layout. The kinds live in ui::we.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Flow;
class Object;
}  // namespace g2d

namespace ui {

class Window;

class WindowElement : public rt::Object {
public:
    // -- life cycle --
    // A new row at the end of the window's flow; the window lists the element and lays out again.
    static WindowElement* create(Window* win) { return (new WindowElement())->construct(win); }

    // -- focus and activation (nothing by default) --
    virtual void onFocus() {}
    virtual void onBlur() {}
    virtual void onActivate() {}

    // -- layout, run by the window for every element --
    // Sizes the content before the row's reflow; nothing by default.
    virtual void beforeReflow() {}
    // The content flow exactly the window's usable width, then laid out.
    virtual void reflow();

    rt::Float get_pixelScale();
    // truncate(window's usable width × its pixel scale)
    rt::Int usableWidth();

    Window* win = nullptr;
    g2d::Object* root = nullptr;
    g2d::Flow* contentWrapper = nullptr;
    g2d::Object* bgWrapper = nullptr;
    bool isInteractive = false;  // can take the focus (buttons)

protected:
    WindowElement* construct(Window* win);
};

}  // namespace ui
