#include "ui/we/IconText.h"

#include "Assets.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "ui/Text.h"

namespace ui::we {

IconText* IconText::construct(Window* win, g2d::Tile* tile, const rt::String& text, rt::Int color, bool big) {
    WindowElement::construct(win);
    icon = g2d::Bitmap::create(tile, contentWrapper);
    tf = Assets::makeText(text, color, big, contentWrapper);
    return this;
}

void IconText::beforeReflow() {
    tf->onResize();
    rt::Float ps = get_pixelScale();
    icon->set_scaleX(ps);
    icon->set_scaleY(ps);
    tf->set_maxWidth(usableWidth() / tf->get_scaleX());
    contentWrapper->set_minHeight(static_cast<rt::Int>(tf->get_scaleY() * tf->get_textHeight()));
}

}  // namespace ui::we
