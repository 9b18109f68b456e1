#include "ui/we/Wrapper.h"

#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"

namespace ui::we {

Wrapper* Wrapper::construct(Window* win, g2d::Flow* element, bool center) {
    if (!onBeforeReflow) onBeforeReflow = [] {};
    WindowElement::construct(win);
    this->element = element;
    contentWrapper->addChild(element);
    if (center) contentWrapper->set_horizontalAlign(g2d::FlowAlign::Middle);
    return this;
}

void Wrapper::beforeReflow() {
    onBeforeReflow();
    element->reflow();
}

}  // namespace ui::we
