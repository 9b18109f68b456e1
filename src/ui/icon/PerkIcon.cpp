#include "ui/icon/PerkIcon.h"

#include "shader/GradientHiLo.h"
#include "ui/icon/TierIcon.h"

namespace ui::icon {

PerkIcon* PerkIcon::construct(const rt::String& tierKind, g2d::Tile* itemTile, g2d::Object* parent) {
    Icon::construct(TierIcon::uiTile(u"perkBg"), parent);
    addShader(new shader::GradientHiLo(0, TierIcon::tierColor(tierKind), 1));
    addForeground(itemTile);
    return this;
}

}  // namespace ui::icon
