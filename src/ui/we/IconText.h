#pragma once
// A window row with a picture at the pixel scale followed by a line of rich text, left-aligned.
#include "rt/String.h"
#include "ui/WindowElement.h"

namespace g2d {
class Bitmap;
class Tile;
}  // namespace g2d
namespace ui {
class Text;
}

namespace ui::we {

class IconText : public WindowElement {
public:
    static IconText* create(Window* win, g2d::Tile* tile, const rt::String& text, rt::Int color = 0xFFFFFF,
                            bool big = false) {
        return (new IconText())->construct(win, tile, text, color, big);
    }
    // The icon at the pixel scale, the text wrapped at the usable width (the icon's width is
    // not taken off), the row at least as high as the text.
    void beforeReflow() override;

    ui::Text* tf = nullptr;
    g2d::Bitmap* icon = nullptr;

protected:
    IconText* construct(Window* win, g2d::Tile* tile, const rt::String& text, rt::Int color, bool big);
};

}  // namespace ui::we
