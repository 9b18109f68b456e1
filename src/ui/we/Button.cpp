#include "ui/we/Button.h"

#include "Assets.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ui::we {

Button* Button::construct(Window* win, g2d::Tile* tile, const rt::String& text, rt::Fn<void()> callback) {
    WindowElement::construct(win);
    padding = 25;
    locked = false;
    isInteractive = true;
    i = g2d::Interactive::create(1, 1, bgWrapper);
    this->callback = callback;
    Button* self = this;
    i->onRelease = [self](gcore::Event*) { self->onActivate(); };
    // Every click comes right after a release of the same tap, which has already activated the
    // button: with several clicks allowed the click would run the callback a second time.
    i->onClick = [](gcore::Event*) {};
    bmp = tile ? g2d::Bitmap::create(tile, contentWrapper) : nullptr;
    tf = Assets::makeText(text, 0xFFFFFF, true, contentWrapper);
    contentWrapper->set_padding(padding);
    onBlur();
    reflow();
    return this;
}

void Button::onFocus() { i->backgroundColor = FOCUS_COLOR; }

void Button::onBlur() { i->backgroundColor = BLUR_COLOR; }

void Button::onActivate() {
    if (locked) return;
    if (!allowMultipleClicks) {
        win->close();
        locked = true;
    }
    callback();
}

void Button::beforeReflow() {
    contentWrapper->set_minHeight(static_cast<rt::Int>(tf->get_scaleY() * tf->get_textHeight() + 10));
}

void Button::reflow() {
    WindowElement::reflow();
    rt::Float ps = get_pixelScale();
    if (bmp) {
        bmp->set_scaleX(ps * 0.5);
        bmp->set_scaleY(ps * 0.5);
    }
    tf->maxWidthWanted = usableWidth() - 2 * padding - (bmp ? bmp->get_scaleX() * bmp->tile->width : 0);
    tf->onResize();
    g2d::Flow* c = contentWrapper;
    i->set_scaleX(c->paddingLeft + c->get_innerWidth() + c->paddingRight);
    i->set_scaleY(c->paddingTop + c->get_innerHeight() + c->paddingBottom);
}

}  // namespace ui::we
