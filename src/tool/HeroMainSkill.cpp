#include "tool/HeroMainSkill.h"

#include <cmath>

#include "Affect.h"
#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "rt/Error.h"
#include "tool/Cooldown.h"
#include "tool/Inventory.h"
#include "tool/hero/HeroMainSkillsManager.h"
#include "tool/mainSkills/NormalJump.h"

namespace tool {

namespace {
constexpr rt::Int CD_ACTIVE = Cooldown::key(u"active");
constexpr rt::Int CD_COOLDOWN = Cooldown::key(u"cooldown");
constexpr rt::Int CD_MAIN_SKILL_LOCK = Cooldown::key(u"mainSkillLock");

// Seconds of an entry: a negative value or one that is not a number means unlimited.
double secondsOf(double v) { return std::isnan(v) || v < 0 ? HeroMainSkill::UNLIMITED : v; }

std::optional<double> optFloat(const rt::DynRecord* r, const char16_t* column) {
    rt::Dyn v = r->get(rt::String::fromUnits(column));
    return v.isNumber() ? std::optional<double>(v.asFloat()) : std::nullopt;
}
std::optional<rt::Int> optInt(const rt::DynRecord* r, const char16_t* column) {
    rt::Dyn v = r->get(rt::String::fromUnits(column));
    return v.isNumber() ? std::optional<rt::Int>(v.asInt()) : std::nullopt;
}
std::optional<rt::String> optString(const rt::DynRecord* r, const char16_t* column) {
    rt::Dyn v = r->get(rt::String::fromUnits(column));
    if (v.isNull()) return std::nullopt;
    rt::String s = v.asString();
    return s.isNull() || s.length() == 0 ? std::nullopt : std::optional<rt::String>(s);
}
}  // namespace

HeroMainSkill::Infos* HeroMainSkill::Infos::fromRecord(const rt::DynRecord* entry) {
    Infos* i = new Infos();
    if (!entry) return i;
    i->cooldown = optFloat(entry, u"cooldown").value_or(-1);
    i->duration = optFloat(entry, u"duration").value_or(-1);
    i->flags = optInt(entry, u"flags");
    i->forbiddenItem = optString(entry, u"forbiddenItem");
    i->requiredItem = optString(entry, u"requiredItem");
    i->skill = optString(entry, u"skill");
    rt::DynRecord* p = entry->get(u"props").asRecord();
    if (p) {
        Props* r = i->props = new Props();
        r->affect = optFloat(p, u"affect");
        r->alpha = optFloat(p, u"alpha");
        r->buff = optFloat(p, u"buff");
        r->buff2 = optFloat(p, u"buff2");
        r->color = optInt(p, u"color");
        r->color2 = optInt(p, u"color2");
        r->color3 = optInt(p, u"color3");
        r->count = optInt(p, u"count");
        r->duration2 = optFloat(p, u"duration2");
        r->duration3 = optFloat(p, u"duration3");
        r->pct = optFloat(p, u"pct");
        r->pct2 = optFloat(p, u"pct2");
        r->pct3 = optFloat(p, u"pct3");
        r->power = optFloat(p, u"power");
        r->power2 = optFloat(p, u"power2");
        r->power3 = optFloat(p, u"power3");
        r->radius = optFloat(p, u"radius");
        r->radius2 = optFloat(p, u"radius2");
        r->speed = optFloat(p, u"speed");
        r->threshold = optFloat(p, u"threshold");
    }
    return i;
}

HeroMainSkill* HeroMainSkill::create(en::Hero* hero, pr::Game* game, Infos* infos) {
    rt::String id = infos && infos->skill ? *infos->skill : rt::String();
    if (id == u"NormalJump") return (new mainSkills::NormalJump())->construct(hero, game, infos);
    // "CollectorFlask", "DiveAttack", "DodgeRoll", "HealFlask", "Homunculus", "TavrekDodge" and
    // "TavrekJump" are made here once their classes exist; until then they are unknown.
    throw rt::Error(u"Unknown main skill:" + id);
}

HeroMainSkill* HeroMainSkill::construct(en::Hero* h, pr::Game*, Infos* infos) {
    hero = h;
    skillInfos = infos;
    hold = false;
    duration = cooldown = 1.0;
    cd = new Cooldown(60, [this](rt::String name, rt::Int) { onCooldownEnd(name); });
    return this;
}

void HeroMainSkill::init() {
    cd->init([this](rt::String name, rt::Int) { onCooldownEnd(name); });
    duration = secondsOf(skillInfos ? skillInfos->duration : -1);
    cooldown = secondsOf(skillInfos ? skillInfos->cooldown : -1);
}

bool HeroMainSkill::isEnabled() {
    if (!skillInfos || (!skillInfos->requiredItem && !skillInfos->forbiddenItem)) return true;
    // An id that names no item is a data error, reported by the item sheet.
    if (skillInfos->requiredItem && Data::item) Data::item->resolve(*skillInfos->requiredItem);
    if (skillInfos->forbiddenItem && Data::item) Data::item->resolve(*skillInfos->forbiddenItem);
    tool::Inventory* inv = hero->inventory;
    if (skillInfos->requiredItem && !(inv && inv->hasItem(*skillInfos->requiredItem))) return false;
    return !(skillInfos->forbiddenItem && inv && inv->hasItem(*skillInfos->forbiddenItem));
}

bool HeroMainSkill::isActive() const { return cd->has(CD_ACTIVE); }

bool HeroMainSkill::canUse() { return !cd->has(CD_COOLDOWN) && !isActive(); }

void HeroMainSkill::preUpdate() {
    if (!isEnabled()) return;
    double tmod = hero->get_tmod();
    cd->update(static_cast<rt::Float>(hero->hasAffect(Affect::TimeDistorsion) ? tmod * 0.05 : tmod));
    if (isActive()) {
        if (hold && !isUsingInputs()) {
            cancel();
            return;
        }
        activePreUpdate();
    } else {
        passivePreUpdate();
    }
}

void HeroMainSkill::fixedUpdate() {
    if (!isEnabled()) return;
    if (isActive())
        activeFixedUpdate();
    else
        passiveFixedUpdate();
}

void HeroMainSkill::postUpdate() {
    if (!isEnabled()) return;
    if (isActive())
        activePostUpdate();
    else
        passivePostUpdate();
}

bool HeroMainSkill::prepare() {
    if (!canUse()) return false;
    if (hero->cd->has(CD_MAIN_SKILL_LOCK) &&
        !(hero->mainSkillsManager && hero->mainSkillsManager->tryInterruptBy(this)))
        return false;
    start();
    return true;
}

namespace {
// A timer of `seconds`, rounded down to a thousandth of a frame; unlimited stays unlimited.
rt::Float framesOf(double seconds) {
    if (std::isinf(seconds)) return std::numeric_limits<rt::Float>::infinity();
    return static_cast<rt::Float>(std::floor(seconds * 60 * 1000) / 1000);
}
}  // namespace

void HeroMainSkill::start() {
    cd->setF(CD_ACTIVE, framesOf(duration));
    hero->cd->setF(CD_MAIN_SKILL_LOCK, framesOf(duration));
    onStart();
}

void HeroMainSkill::end() {
    hero->cd->unset(CD_MAIN_SKILL_LOCK);
    cd->unset(CD_ACTIVE);
    cd->setF(CD_COOLDOWN, framesOf(cooldown));
    onEnd();
}

void HeroMainSkill::cancel() {
    if (!isActive()) return;
    cd->unset(CD_ACTIVE);
    hero->cd->unset(CD_MAIN_SKILL_LOCK);
    cd->setF(CD_COOLDOWN, framesOf(cooldown));
    onCancel();
}

bool HeroMainSkill::tryInterruptBy(HeroMainSkill* other) {
    if (!canBeInterruptedBy(other)) return false;
    cancel();
    other->onCancelOtherSkill(this);
    return true;
}

void HeroMainSkill::destroy() {
    if (hero && hero->mainSkillsManager) hero->mainSkillsManager->unregisterSkill(this);
}

void HeroMainSkill::onCooldownEnd(rt::String name) {
    if (name == u"active")
        end();
    else if (name == u"cooldown")
        onReady();
}

}  // namespace tool

template <class V>
void tool::HeroMainSkill::Props::visitFields(V& v) {
    v(u"affect", affect, binser::OPT);
    v(u"alpha", alpha, binser::OPT);
    v(u"buff", buff, binser::OPT);
    v(u"buff2", buff2, binser::OPT);
    v(u"color", color, binser::OPT);
    v(u"color2", color2, binser::OPT);
    v(u"color3", color3, binser::OPT);
    v(u"count", count, binser::OPT);
    v(u"duration2", duration2, binser::OPT);
    v(u"duration3", duration3, binser::OPT);
    v(u"pct", pct, binser::OPT);
    v(u"pct2", pct2, binser::OPT);
    v(u"pct3", pct3, binser::OPT);
    v(u"power", power, binser::OPT);
    v(u"power2", power2, binser::OPT);
    v(u"power3", power3, binser::OPT);
    v(u"radius", radius, binser::OPT);
    v(u"radius2", radius2, binser::OPT);
    v(u"speed", speed, binser::OPT);
    v(u"threshold", threshold, binser::OPT);
}

template <class V>
void tool::HeroMainSkill::Infos::visitFields(V& v) {
    v(u"cooldown", cooldown);
    v(u"duration", duration);
    v(u"flags", flags, binser::OPT);
    v(u"forbiddenItem", forbiddenItem, binser::OPT);
    v(u"props", props, binser::OPT);
    v(u"requiredItem", requiredItem, binser::OPT);
    v(u"skill", skill, binser::OPT);
}

template <class V>
void tool::HeroMainSkill::visitFields(V& v) {
    v(u"hero", hero);
    v(u"skillInfos", skillInfos);
    v(u"cd", cd);
    v(u"duration", duration);
    v(u"cooldown", cooldown);
}

VV_CLASS(tool::HeroMainSkill);
