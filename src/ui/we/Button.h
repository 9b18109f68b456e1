#pragma once
// A pressable window row: an optional picture and a big label in a padded row, with an input area
// stretched over the whole row. It takes the focus (red highlight), and activating it closes the
// window and runs its callback, once, unless it allows several clicks.
#include "rt/Fn.h"
#include "rt/String.h"
#include "ui/WindowElement.h"

namespace g2d {
class Bitmap;
class Interactive;
class Tile;
}  // namespace g2d
namespace ui {
class Text;
}

namespace ui::we {

class Button : public WindowElement {
public:
    static constexpr rt::Int FOCUS_COLOR = static_cast<rt::Int>(0xFFD6294B);  // ARGB
    static constexpr rt::Int BLUR_COLOR = 0x19FFFFFF;                         // ARGB

    static Button* create(Window* win, g2d::Tile* tile, const rt::String& text, rt::Fn<void()> callback) {
        return (new Button())->construct(win, tile, text, callback);
    }

    void onFocus() override;
    void onBlur() override;
    // Nothing while locked; else (unless several clicks are allowed) closes the window and
    // locks, then runs the callback.
    void onActivate() override;
    // The row at least as high as the label and 10 pixels.
    void beforeReflow() override;
    // The label wraps inside the paddings and beside the picture; the input area covers the
    // padded row.
    void reflow() override;

    g2d::Interactive* i = nullptr;
    rt::Fn<void()> callback;
    ui::Text* tf = nullptr;
    g2d::Bitmap* bmp = nullptr;
    bool locked = false;
    bool allowMultipleClicks = false;
    rt::Int padding = 25;  // pixels, each side

protected:
    Button* construct(Window* win, g2d::Tile* tile, const rt::String& text, rt::Fn<void()> callback);
};

}  // namespace ui::we
