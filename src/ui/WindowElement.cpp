#include "ui/WindowElement.h"

#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "ui/Window.h"

namespace ui {

WindowElement* WindowElement::construct(Window* win) {
    this->win = win;
    win->elements->push(this);
    win->invalidated = true;
    isInteractive = false;
    root = g2d::Object::create(win->flow);
    bgWrapper = g2d::Object::create(root);
    contentWrapper = g2d::Flow::create(root);
    contentWrapper->set_verticalAlign(g2d::FlowAlign::Middle);
    contentWrapper->set_horizontalSpacing(5);
    return this;
}

rt::Float WindowElement::get_pixelScale() { return Main::ME ? Main::ME->pixelScale : 1.0; }

rt::Int WindowElement::usableWidth() { return static_cast<rt::Int>(win->uMaxWid * win->get_pixelScale()); }

void WindowElement::reflow() {
    rt::Int w = usableWidth();
    contentWrapper->set_maxWidth(w);
    contentWrapper->set_minWidth(w);
    contentWrapper->reflow();
}

}  // namespace ui
