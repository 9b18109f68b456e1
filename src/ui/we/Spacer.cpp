#include "ui/we/Spacer.h"

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"

namespace ui::we {

Spacer* Spacer::construct(Window* win, rt::Float uHei) {
    WindowElement::construct(win);
    this->uHei = uHei;
    filler = g2d::Bitmap::create(g2d::Tile::fromColor(0xFF00FF, 1, 1, 1), contentWrapper);
    filler->alpha = 0;
    return this;
}

void Spacer::beforeReflow() { filler->set_scaleY(uHei * get_pixelScale()); }

}  // namespace ui::we
