#include "ui/popd/PopDamageNightcall.h"

#include <cmath>

#include "AttackData.h"
#include "g2d/Flow.h"
#include "rt/Num.h"
#include "shader/NightcallText.h"
#include "ui/Text.h"

namespace ui::popd {

namespace {

shader::NightcallText* layer(rt::Float depth) {
    auto* s = new shader::NightcallText();
    s->depth__ = depth;
    return s;
}

}  // namespace

PopDamageNightcall* PopDamageNightcall::construct(Entity* target, AttackData* attack, rt::Int type,
                                                  std::optional<bool> flag, CustomFont* customFont) {
    PopDamage::construct(target, attack, type, flag, customFont);
    jiggle = 1;
    textLayer = new rt::Array<Text*>();
    bool medieval = attack->hitResult == HitResult::Critical || attack->dmgType == DamageType::BleedExplosion;
    for (rt::Int i = 0; i < 5; i++) {
        Text* copy = Text::create(nullptr, flag.value_or(false), medieval, 1, ImageVerticalAlign::Bottom, customFont);
        copy->set_text(text->rawText);
        copy->addShader(layer(i));
        flow->addChildAt(copy, 0);  // the deepest copy ends up drawn first
        textLayer->push(copy);
    }
    text->addShader(layer(0));
    text->setPosition(0, 0);
    // The copies keep the places postUpdate gives them.
    flow->set_needReflow(false);
    return this;
}

void PopDamageNightcall::postUpdate() {
    PopDamage::postUpdate();
    jiggle += tmod * 0.15;
    rt::Float ps = get_pixelScale();
    for (rt::Int i = 0; i < textLayer->length(); i++) {
        rt::Int d = rt::toInt((i + 1) * 0.5 * std::sin(jiggle) * ps);
        textLayer->get(i)->setPosition(text->get_x() + d, text->get_y() + d);
    }
}

}  // namespace ui::popd
