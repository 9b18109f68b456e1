#include "ui/popd/PopDamageCtt.h"

#include "AttackData.h"
#include "g2d/Flow.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pr/Level.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "shader/ColorLerpText.h"
#include "ui/Text.h"

namespace ui::popd {

using libs::misc::TType;

PopDamageCtt* PopDamageCtt::construct(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag,
                                      CustomFont* customFont) {
    dy = 0;
    dx = 0;
    dyFallOffSpeed = 0.18;
    PopDamage::construct(target, attack, type, flag, customFont);
    auto* flash = new shader::ColorLerpText(flag.value_or(false) ? 0xFF0000 : text->textColor, 0xFFFFFF);
    text->addShader(flash);
    level->tw->create_([flash] { return flash->lerpPos__; }, [flash](rt::Float v) { flash->lerpPos__ = v; }, 0, 1,
                       TType::TEase, 400);
    rt::Int dir = attack->dirSourceToTarget();
    dy = rt::Random::float01() * 0.6 + 2.9;
    dx = (rt::Random::float01() * 1.1 + 1.1) * dir;
    return this;
}

void PopDamageCtt::doMovement(Entity*, AttackData* attack) {
    rt::Float ps = get_pixelScale();
    rt::Int dir = attack->dirSourceToTarget();
    rt::Int r1 = rt::Random::int32() & 0x3FFFFFFF, r2 = rt::Random::int32() & 0x3FFFFFFF;
    rt::Int k = rt::Random::int32() & 0xF;
    rt::Int s = (r2 & 1) ? 1 : -1;
    g2d::Flow* fl = flow;
    tw->create_([fl] { return fl->get_x(); }, [fl](rt::Float v) { fl->set_x(v); }, std::nullopt,
                rt::toInt(ps * s * (r1 % 5)) + dir * rt::toInt(ps * (k + 35)), TType::TEaseOut, 120);
}

void PopDamageCtt::postUpdate() {
    PopDamage::postUpdate();
    rt::Float ps = get_pixelScale();
    dy -= dyFallOffSpeed * tmod;
    flow->set_x(flow->get_x() + tmod * rt::toInt(dx * ps));
    flow->set_y(flow->get_y() - tmod * rt::toInt(dy * ps));
}

}  // namespace ui::popd
