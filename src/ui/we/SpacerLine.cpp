#include "ui/we/SpacerLine.h"

#include "Assets.h"
#include "Cdb.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"

namespace ui::we {

SpacerLine* SpacerLine::construct(Window* win, rt::Int color, rt::Float uHei) {
    WindowElement::construct(win);
    this->uHei = uHei;
    contentWrapper->set_horizontalAlign(g2d::FlowAlign::Middle);
    line = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, contentWrapper);
    line->pivot->setCenterRatio(0, 0);
    line->alpha = Cdb::getGUIFloat(u"co_alphaLine");
    line->color->set(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1);
    return this;
}

void SpacerLine::beforeReflow() {
    contentWrapper->set_minHeight(static_cast<rt::Int>(uHei * get_pixelScale()));
    line->setFrame(line->frame);
    line->set_scaleX(static_cast<rt::Float>(usableWidth()) / line->frameData->wid);
}

}  // namespace ui::we
