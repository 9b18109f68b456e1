#include "nativeui/Button.h"

#include "nativeui/UI.h"

namespace nativeui {

Button::Button(Window* parent, const rt::String& label) {
    h = parent->h;
    Button* self = this;
    UI::addButton(h, label, [self] {
        if (self->onClick) self->onClick();
    });
}

}  // namespace nativeui
