#include "ui/icon/TierIcon.h"

#include "Assets.h"
#include "Main.h"
#include "Options.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "shader/GradientHiLo.h"

namespace ui::icon {

TierIcon* TierIcon::construct(const rt::String& tierKind, g2d::Object* parent) {
    g2d::Bitmap::construct(parent);
    tileName = u"iconNeutral";
    this->tierKind = tierKind;
    initTierIcon();
    tile = uiTile(tileName);
    return this;
}

void TierIcon::initTierIcon() {
    if (tierKind.isNull()) return;
    tileName = tierKind == u"Brutality" ? rt::String(u"iconBrutality")
               : tierKind == u"Survival" ? rt::String(u"iconSurvive")
               : tierKind == u"Tactic"   ? rt::String(u"iconTactic")
                                         : tierKind;
    addShader(new shader::GradientHiLo(0, tierColor(tierKind), 1));
}

g2d::Tile* TierIcon::uiTile(const rt::String& name) {
    if (!Assets::ui) throw rt::Error(u"The interface sprite library is not loaded");
    return Assets::ui->getTile(name);
}

rt::Int TierIcon::tierColor(const rt::String& tierId) {
    Options* o = Main::ME ? Main::ME->options : nullptr;
    return (o ? o : new Options())->getTierColor(tierId);
}

}  // namespace ui::icon
