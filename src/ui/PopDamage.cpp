#include "ui/PopDamage.h"

#include "AttackData.h"
#include "Const.h"
#include "Entity.h"
#include "en/Hero.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/Layers.h"
#include "libs/MLib.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "light/LightedLayers.h"
#include "pr/Level.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"
#include "ui/Text.h"

namespace ui {

using libs::misc::TType;

rt::Int PopDamage::popDamageCount = 0;

namespace {

constexpr rt::Int CD_RECENT_DMG_POP = tool::Cooldown::key(u"recentDmgPop");

bool isHero(Entity* e) { return dynamic_cast<en::Hero*>(e) != nullptr; }

// A tween of one coordinate of a node, through its setter.
libs::misc::Tween* tweenX(libs::misc::Tweenie* tw, g2d::Object* o, rt::Float to, TType type, rt::Float ms) {
    return tw->create_([o] { return o->get_x(); }, [o](rt::Float v) { o->set_x(v); }, std::nullopt, to, type, ms);
}

libs::misc::Tween* tweenY(libs::misc::Tweenie* tw, g2d::Object* o, rt::Float to, TType type, rt::Float ms) {
    return tw->create_([o] { return o->get_y(); }, [o](rt::Float v) { o->set_y(v); }, std::nullopt, to, type, ms);
}

}  // namespace

PopDamage* PopDamage::construct(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag,
                                CustomFont* customFont) {
    (void)flag;  // the styles read it
    Process::construct(target->_level);
    popDamageCount++;
    level = target->_level;
    level->uiProcesses->push(this);
    tracked = target;
    createRootInLayers(level->root, Const::ROOT_DP_CTX_UI);
    startIGX = target->get_headX();
    startIGY = target->get_headY();

    flow = g2d::Flow::create(root);
    bool big = attack->hitResult == HitResult::Critical || attack->dmgType == DamageType::BleedExplosion;
    text = Text::create(flow, big, false, 1, ImageVerticalAlign::Bottom, customFont);
    text->set_textAlign(g2d::Align::Center);
    text->set_text(textOf(attack));
    text->set_textColor(colorOf(target, attack));

    rt::Float ps = get_pixelScale();
    rt::Int line = rt::toInt(9 * ps);
    flow->set_x(0);
    flow->set_y(type == 1 ? line : type == 2 ? -line : type == 3 ? 2 * line : type == 4 ? -2 * line : 0);
    doMovement(target, attack);

    // The hero's own wounds stay longer; a monster hit again at once fades sooner.
    bool hero = isHero(target);
    rt::Float f = hero ? 2 : (target->cd && target->cd->has(CD_RECENT_DMG_POP)) ? 0.6 : 1;
    bool bonus = attack->dmgBonusMul > 0.33 || attack->dmgBonusMulPerks > 0.33 || attack->dmgScaledAdd > 0;
    rt::Float duration = f * (hero ? 600 : 450);
    rt::Float wait = f * (hero ? (bonus ? 1000 : 600) : (bonus ? 700 : 350));
    g2d::Flow* fl = flow;
    tw->create_([fl] { return fl->alpha; }, [fl](rt::Float v) { fl->alpha = v; }, 1, 0, TType::TEase, duration)
        ->delayMs(wait)
        ->end([this] { destroy(); });
    if (level->isBlur) blur();
    return this;
}

void PopDamage::doMovement(Entity*, AttackData* attack) {
    rt::Float ps = get_pixelScale();
    rt::Int dir = attack->dirSourceToTarget();
    rt::Int r1 = rt::Random::int32() & 0x3FFFFFFF, r2 = rt::Random::int32() & 0x3FFFFFFF;
    rt::Int s = (r2 & 1) ? 1 : -1;
    rt::Float staggerY = flow->get_y();
    tweenX(tw, flow, dir * rt::toInt(45 * ps) + rt::toInt(ps * s * (r1 % 5)), TType::TEaseOut, 120);
    tweenY(tw, flow, -rt::toInt(5 * ps), TType::TEaseOut, 100)->chainMs(staggerY - rt::toInt(4 * ps), TType::TEase, 200);
    g2d::Flow* fl = flow;
    tw->create_([fl] { return fl->get_scaleY(); }, [fl](rt::Float v) { fl->set_scaleY(v); }, 1, 1.5, TType::TLinear, 50)
        ->chainMs(1, TType::TEase, 100);
}

bool PopDamage::canShowOn(Entity* target) { return target->_level && target->_level->root; }

void PopDamage::placeOnLevel(g2d::Object* root, pr::Level* level, rt::Float x, rt::Float y) {
    light::LightedLayers* sc = level->scroller;
    root->setPosition(sc->get_scaleX() * x + sc->get_x(), sc->get_scaleY() * y + sc->get_y());
}

void PopDamage::postUpdate() {
    Process::postUpdate();
    placeOnLevel(root, level, startIGX, startIGY);
}

void PopDamage::onResize() {
    Process::onResize();
    if (text) text->onResize();
    if (flow) flow->set_needReflow(true);
}

void PopDamage::onDispose() {
    Process::onDispose();
    if (level) level->uiProcesses->remove(this);
    popDamageCount--;
}

rt::String PopDamage::textOf(AttackData* a) {
    rt::Float v = (a->useHeroScaling ? Const::scaleHeroValueToTier(rt::Dyn(a->rawFinalDmg), a->sourceTier)
                                     : Const::scaleMobValueToTier(rt::Dyn(a->rawFinalDmg), a->sourceTier)) +
                  a->dmgScaledAdd;
    if (a->finalDmgCap != -1 && a->finalDmgCap >= -1 && a->finalDmgCap < v) v = a->finalDmgCap;
    rt::String s = rt::String::ofInt(libs::MLib::round(v));
    if (a->dmgBonusMul > 0 || a->dmgScaledAdd > 0 || a->dmgBonusMulPerks > 0) s = s + u"+";
    return s;
}

rt::Int PopDamage::colorOf(Entity* target, AttackData* a) {
    if (a->hitResult == HitResult::Critical) return 0xFFBF00;
    switch (a->dmgType) {
    case DamageType::Bleed: return 0x8B234A;
    case DamageType::Poison: return 0x2CB473;
    case DamageType::Fire: return 0xFF6B24;
    case DamageType::Electricity:
    case DamageType::ElectricityOverflow: return 0xB687E9;
    case DamageType::DarkMatter: return 0x60649B;
    case DamageType::ExtraDamage: return 0xFFD900;
    case DamageType::Frost: return 0x439CD6;
    case DamageType::BleedExplosion: return 0xDB534A;
    case DamageType::Physical:
    case DamageType::PhysicalAffect:
    case DamageType::Fall: return isHero(target) ? 0xFF0000 : 0xCDD9E0;
    }
    return 0xCDD9E0;
}

}  // namespace ui
