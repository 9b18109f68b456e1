#pragma once
// A window row holding one centred line of rich text, wrapped at the window's usable width.
#include "rt/String.h"
#include "ui/WindowElement.h"

namespace ui {
class Text;
}

namespace ui::we {

class Text : public WindowElement {
public:
    static Text* create(Window* win, const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false) {
        return (new Text())->construct(win, text, color, big);
    }
    // The text's font at the pixel scale and its wrapping width.
    void beforeReflow() override;

    ui::Text* tf = nullptr;

protected:
    Text* construct(Window* win, const rt::String& text, rt::Int color, bool big);
};

}  // namespace ui::we
