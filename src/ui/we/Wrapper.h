#pragma once
// A window row around any flow of the caller's (button hints, a block of hints), optionally
// centred; the flow is laid out again at every layout of the window.
#include "rt/Fn.h"
#include "ui/WindowElement.h"

namespace g2d {
class Flow;
}

namespace ui::we {

class Wrapper : public WindowElement {
public:
    static Wrapper* create(Window* win, g2d::Flow* element, bool center) {
        return (new Wrapper())->construct(win, element, center);
    }
    // onBeforeReflow, then the wrapped flow's layout.
    void beforeReflow() override;

    g2d::Flow* element = nullptr;
    rt::Fn<void()> onBeforeReflow;  // nothing by default

protected:
    Wrapper* construct(Window* win, g2d::Flow* element, bool center);
};

}  // namespace ui::we
