#include "ui/icon/ScrollUpIcon.h"

#include "Assets.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "shader/RGBReplace.h"
#include "ui/icon/TierIcon.h"

namespace ui::icon {

ScrollUpIcon* ScrollUpIcon::construct(g2d::Tile* itemTile, g2d::Object* parent) {
    Icon::construct(TierIcon::uiTile(u"scrollUpBg"), parent);
    addForeground(itemTile);
    if (itemTile)
        foreground->addShader(new shader::RGBReplace(TierIcon::tierColor(u"Brutality"),
                                                     TierIcon::tierColor(u"Survival"),
                                                     TierIcon::tierColor(u"Tactic")));
    return this;
}

}  // namespace ui::icon
