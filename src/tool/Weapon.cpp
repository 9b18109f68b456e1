#include "tool/Weapon.h"

#include <cmath>
#include <cstdlib>

#include "Cdb.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "CustomGameData.h"
#include "Entity.h"
#include "Fx.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "en/Bullet.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "shader/GlowData.h"
#include "tool/Area.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/OnionSkin.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "tool/TargetHelper.h"
#include "tool/Team.h"
#include "tool/TeamIterator.h"
#include "tool/WeaponSkill.h"

namespace tool {

namespace {

constexpr rt::Int CD_EARLY_COMBO_LOCK = Cooldown::key(u"earlyComboWeaponLock");
constexpr rt::Int CD_EARLY_COMBO = Cooldown::key(u"earlyComboWeapon");
constexpr rt::Int CD_ATK_CYCLE_LOSS = Cooldown::key(u"atkCycleLoss");
constexpr rt::Int CD_SUSPEND_AUTO_AIM = Cooldown::key(u"suspendAutoAim");
constexpr rt::Int CD_CRIT_FEEDBACK = Cooldown::key(u"critFeedback");
constexpr rt::Int CD_EXECUTE_FROM_BACKPACK = Cooldown::key(u"executeFromBackpack");
constexpr rt::Int CD_AUTO_AMMO_REFILL_LOCK = Cooldown::key(u"autoAmmoRefillLock");
constexpr rt::Int CD_AUTO_AMMO_REFILL_TICK = Cooldown::key(u"autoAmmoRefillTick");
constexpr rt::Int CD_AMMO_TIP = Cooldown::key(u"ammoTip");
constexpr rt::Int CD_GLOBAL_SHIELD_ON_USE = Cooldown::key(u"GlobalShieldOnUse");
constexpr rt::Int CD_SHIELD_ON_USE_COOLDOWN = Cooldown::key(u"shieldOnUseCooldown");
constexpr rt::Int CD_UP_ARROW = Cooldown::key(u"upArrowAffix");
constexpr rt::Int CD_BACK_ARROW = Cooldown::key(u"backArrowAffix");
constexpr rt::Int CD_FRONT_ARROW = Cooldown::key(u"frontArrowAffix");
constexpr rt::Int CD_GRENADE_AFFIX = Cooldown::key(u"grenadeAffix");

constexpr rt::Float PI = 3.141592653589793;

// The text the player sees when an empty weapon is used.
const rt::String MSG_OUT_OF_AMMO = u"472e319909ce82f8da3132a37ff43e51596984cd";

rt::Float footX(const Entity* e) { return (e->cx + e->xr) * 24; }
rt::Float centreY(const Entity* e) { return (e->cy + e->yr) * 24 - e->hei / 2; }

// A cell that stops a weapon's sight: solid (bit 0) and not see-through (bit 2).
bool blocksSight(rt::Int coll) { return (coll & 1) != 0 && (coll & 4) == 0; }

bool unlimitedAmmo() {
    pr::Game* g = pr::Game::ME;
    return g && g->data && g->data->cgData && g->data->cgData->unlimitedAmmo;
}

rt::DynRecord* itemProps(rt::DynRecord* itemInf) { return itemInf ? cdb::Row::getRecord(itemInf, u"props") : nullptr; }

rt::Float propFloat(rt::DynRecord* itemInf, const char16_t* name) {
    rt::DynRecord* p = itemProps(itemInf);
    return p ? InventItem::averagedValue(cdb::Row::get(p, rt::String::fromUnits(name))) : 0;
}

// The per-item key of a named owner timer.
rt::Int perItem(rt::Int key, const InventItem* item) { return Cooldown::withSubIndex(key, item->permanentId); }

// The level row's gameplay flag 5: breakables of the quad tree take weapon hits.
bool levelHitsBreakables(pr::Level* lvl) {
    rt::DynRecord* row = lvl && lvl->map ? lvl->map->infos : nullptr;
    rt::DynRecord* flags = row ? cdb::Row::getRecord(row, u"flagsProps") : nullptr;
    return flags && (cdb::Row::getInt(flags, u"gameplayFlags") & 32) != 0;
}

bool isHeroTeam(Entity* e) {
    pr::Level* lvl = e->_level;
    return lvl && e->_team && e->_team == lvl->teamHero;
}

// A number cell of the sound settings: [x] is x varied by up to 10 % either way (not under the
// data sheets' fixed-value switch), [a, b] a value drawn between a and b, "#RRGGBB" that number.
rt::Float dynamicNumber(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Array) return InventItem::averagedValue(v);
    rt::DynArray* a = v.asArray();
    if (a->length() == 0) return 0;
    rt::Float first = (*a)[0].asFloat();
    if (a->length() == 1) return Cdb::NO_RANDOM ? first : first * (0.9 + 0.2 * rt::Random::float01());
    rt::Float second = (*a)[1].asFloat();
    return first + (second - first) * rt::Random::float01();
}

// Cells within which the automatic attack mode breaks doors and breakables without a blow.
rt::Float autoDestructionRange() {
    rt::DynRecord* row = Data::truelle ? Data::truelle->resolve(u"AutoDestructionDoorRange", true) : nullptr;
    return row ? InventItem::averagedValue(cdb::Row::get(row, u"value0")) : 0;
}

rt::Float wrapAngle(rt::Float a) {
    while (a > PI) a -= 2 * PI;
    while (a < -PI) a += 2 * PI;
    return a;
}

}  // namespace

// -- construction --

Weapon* Weapon::construct(en::Hero* owner, InventItem* item) {
    critFeedback = false;
    this->owner = owner;
    Weapon* self = this;
    cd = new Cooldown(60, [self](rt::String name, rt::Int) { self->onCooldownEnd(name); });
    this->item = item;
    itemInf = item->get_itemData();
    customSoundManagement = false;
    wInfos = item->getWeaponData();
    anticipateNext = needButtonRelease = requireRelease = affixesDone = false;
    set_cycle(0);

    if (!wInfos) rt::throwNull(u"No weapon row");
    rt::DynArray* chain = cdb::Row::getList(wInfos, u"strikeChain");
    if (!chain) rt::throwNull(u"No strike chain");
    skills = new rt::Array<WeaponSkill*>();
    rt::String itemId = item->getItemKind();
    for (rt::Int i = 0; i < chain->length(); i++) {
        rt::DynRecord* strike = (*chain)[i].asRecord();
        WeaponSkill* s = WeaponSkill::create(this, u"w_" + itemId + u"_" + rt::String::ofInt(i), owner,
                                             [self](rt::Float) { self->_executeImpl(); });
        s->weapon = this;
        s->useWeaponSkillInfos(strike);
        s->onAttackAnim = [self, s, strike] { self->onAttackAnim(s, strike); };
        s->onFxFrame = [self, s, strike] { self->onFxFrame(s, strike); };
        s->onInterrupt = [self, s](rt::Float ratio) { self->onInterrupt(s, ratio); };
        skills->push(s);
        initSkill(i, strike, s);
    }

    areas = new rt::Array<Area*>();
    for (rt::Int j = 0; j < skills->length(); j++) {
        rt::DynRecord* a = cdb::Row::getRecord((*chain)[j].asRecord(), u"area");
        if (!a) rt::throwNull(u"No area in strike");
        rt::Float w = cdb::Row::getFloat(a, u"width");
        if (w <= 0) {
            areas->push(nullptr);
            continue;
        }
        Area* area = cdb::Row::getInt(a, u"shape") == 1 ? new Area(w * 24, cdb::Row::getFloat(a, u"height") * 24)
                                                        : new Area(w * 0.5 * 24);
        area->relativeTo = owner;
        area->x = area->widPx * 0.5 + cdb::Row::getFloat(a, u"offsetCaseX") * 24;
        area->y = cdb::Row::getFloat(a, u"offsetCaseY") * 24;
        areas->push(area);
    }
    destroyed = false;
    return this;
}

// -- virtual operations --

rt::Float Weapon::get_shootX() { return footX(owner) + owner->dir * 10; }

rt::Float Weapon::get_shootY() { return owner->get_shootY(); }

void Weapon::incrementCycle() {
    rt::Int next = get_cycle() + 1;
    set_cycle(next >= skills->length() ? 0 : next);
}

bool Weapon::isLastCycle() { return skills && get_cycle() >= skills->length() - 1; }

bool Weapon::isReady() {
    WeaponSkill* s = curSkill();
    return s && s->coolDownF <= 0 && s->chargeF <= 0 && s->active;
}

bool Weapon::canComboNextSkillEarly() {
    rt::DynRecord* strike = curStrike();
    if (!strike) return false;
    std::optional<rt::Float> early = cdb::Row::getOptFloat(strike, u"earlyCombo");
    return early && *early < cdb::Row::getFloat(strike, u"lockCtrlAfter");
}

bool Weapon::canStartChargeEarly() {
    return owner->cd->has(perItem(CD_EARLY_COMBO, item)) && !owner->cd->has(perItem(CD_EARLY_COMBO_LOCK, item));
}

void Weapon::interrupt() {
    if (destroyed) return;
    if (WeaponSkill* s = curSkill()) s->interrupt();
}

void Weapon::onInterrupt(Skill* skill, rt::Float ratio) {
    if (ratio < 1 && lastFx && lastFx->parent) {
        lastFx->remove();
        lastFx = nullptr;
    }
}

void Weapon::prepare(rt::Float attackSpeed) {
    if (hasAmmo() && item->ammo < 1 && !item->hasTag(u"CanPrepareWithoutAmmo")) {
        onOutOfAmmoTry();
        return;
    }
    _attackSpeed = attackSpeed;
    Area* area = get_cycle() < areas->length() ? (*areas)[get_cycle()] : nullptr;
    if (area && !owner->cd->has(CD_SUSPEND_AUTO_AIM)) autoAim();
    onBeforeCurSkillPrepare();
    affixesDone = false;
    if (WeaponSkill* s = curSkill()) s->prepare();
    airControlOwner();
    setWeaponGlow();
    if (!disableSounds && !customSoundManagement) playChargeSfx();
    if (item->hasTag(u"Shield")) owner->onInvisibilityBreakingAction();
    // The "Grenade" affix throws an alchemic grenade (owner timer grenadeAffix, the affix's
    // coolDown): it waits for the grenade entities.
}

void Weapon::setWeaponGlow() {
    // The owner's own glow entries (en.Hero.getGlowColorsData) come with the hero's display; until
    // then the weapon's entry is the only one applied.
    auto* list = new rt::Array<shader::GlowData*>();
    auto* g = new shader::GlowData();
    g->key = WEAPON_GLOW_KEY;
    rt::DynRecord* strike = curStrike();
    std::optional<rt::Int> colour = strike ? cdb::Row::getOptInt(strike, u"glowColor") : std::nullopt;
    g->inner = colour.value_or(0xFFFFFF);
    list->push(g);
    if (owner->spr) owner->setGlowDatas(list);
}

bool Weapon::isPlayingAttackAnim() {
    if (!owner->spr || !skills) return false;
    rt::String cur = owner->spr->get_anim()->getCurrentGroup();
    if (cur.isNull()) return false;
    rt::DynArray* chain = cdb::Row::getList(wInfos, u"strikeChain");
    for (const rt::Dyn& s : *chain)
        if (cdb::Row::getString(s.asRecord(), u"animId") == cur) return true;
    return false;
}

bool Weapon::tryToCancel(bool byWeapon) {
    if (byWeapon && cdb::Row::getBool(wInfos, u"cannotBeCanceledByWeapon")) return false;
    // A shield half-way through its charge refuses to be cancelled (but the "DashShield" row):
    // that test waits for the shield base class.
    if (!skills) return false;
    for (WeaponSkill* s : *skills) {
        if (!s->isCharging()) continue;
        if (owner->spr) owner->spr->get_anim()->stopWithStateAnims();
        s->interrupt();
        return true;
    }
    return false;
}

void Weapon::onAttackAnim(WeaponSkill* skill, rt::DynRecord* strike) {
    rt::String anim = cdb::Row::getString(strike, u"animId");
    if (anim.isNull() || !owner->spr) return;
    libs::gfx::slib::AnimManager* a = owner->spr->get_anim();
    a->play(anim)->stopOnLastFrame();
    if (a->stack->isEmpty()) return;
    std::optional<rt::Float> spd = cdb::Row::getOptFloat(strike, u"animSpd");
    WeaponSkill* cur = curSkill();
    rt::Float cast = cur ? cur->getCastSpeed() : 1;
    a->setSpeed(std::abs(spd.value_or(1)) * cast);
    if (spd && *spd < 0) a->reverse();
}

level::_LevelAudio::Event* Weapon::playReleaseSfx(std::optional<rt::Float> volume, rt::Fn<bool()> stopWhile,
                                                  bool loop, std::optional<rt::Float> fadeOut,
                                                  std::optional<rt::Float> pitch) {
    // The backpack weapon strikes silently.
    Inventory* inv = owner->inventory;
    if (inv && inv->getEquippedWeaponOn(inv->nbWeapons) == item) return nullptr;
    return customPlaySfx(u"Release", nullptr, volume, stopWhile, loop, fadeOut, pitch);
}

void Weapon::onFxFrame(WeaponSkill* skill, rt::DynRecord* strike) {
    if (!disableSounds && !customSoundManagement) playReleaseSfx();
    rt::String fxId = cdb::Row::getString(strike, u"fxId");
    pr::Level* lvl = owner->_level;
    if (fxId.isNull() || !lvl || !lvl->fx) return;
    WeaponSkill* cur = curSkill();
    lastFx = lvl->fx->playWeaponAnim(owner->spr, rt::Dyn(strike), rt::String(), std::nullopt, std::nullopt,
                                     cur ? cur->getCastSpeed() : 1);
}

void Weapon::areaCounterBullet(en::Bullet* bullet, rt::Float speedMul) {
    // The counter bullet (tool.weap.BaseShield.createCounterBullet, tagged 17, speeds × speedMul)
    // waits for the shields and the projectiles' flight; the countered bullet goes already.
    bullet->destroy();
}

bool Weapon::onExecute() {
    executeAffixes();
    pr::Level* lvl = owner->_level;
    rt::DynRecord* strike = curStrike();
    std::optional<rt::Int> skinFrame = strike ? cdb::Row::getOptInt(strike, u"onionSkinFrame") : std::nullopt;
    if (skinFrame && lvl && lvl->fx && owner->spr && owner->spr->lib) {
        // A fading copy of the strike's pose, sliding ahead with the blow.
        g2d::Tile* tile = owner->spr->lib->getTile(cdb::Row::getString(strike, u"animId"), *skinFrame, 0.5, 1);
        OnionSkin* skin = OnionSkin::fromEntity(lvl->fx->level, owner->spr, 0, 0, tile,
                                                cdb::Row::getOptInt(strike, u"glowColor"), 0.6, 0.5, false);
        if (skin) {
            skin->offset(cdb::Row::getOptFloat(strike, u"onionSkinOffX").value_or(15) * owner->dir, 0);
            skin->dx = owner->dir * 1.2;
            skin->ds = -0.002;
            skin->frict = 0.87;
        }
    }
    // Telling the owner's weapon manager (onWeaponExecute) comes with the hero's weapon managers.
    if (levelHitsBreakables(lvl)) {
        for (Entity* e : *lvl->listCurrentQuadElements) {
            if (!e->isBreakableByHero() && isHeroTeam(owner)) continue;
            if (canHit(e)) hitFromWeapon(e);
        }
    }
    return false;
}

void Weapon::doAreaEffect(Area* area) {
    // Kicking grenades (props.grenadeKickPow, en.Hero.tryToKickGrenades) waits for the hero and
    // the grenades.
    if (!area || !item->hasAffix(u"CounterBullet")) return;
    pr::Level* lvl = owner->_level;
    if (!lvl) return;
    // A copy: countering destroys bullets while the walk goes on.
    auto* bullets = new rt::Array<Entity*>();
    for (Entity* e : *lvl->entities)
        if (dynamic_cast<en::Bullet*>(e)) bullets->push(e);
    for (Entity* e : *bullets) {
        if (e->life < 1 || e->destroyed || !area->touches(e) || !owner->isOpponent(e)) continue;
        areaCounterBullet(static_cast<en::Bullet*>(e), 2);
    }
}

void Weapon::hitFromWeapon(Entity* e, std::optional<rt::Int> cycle) {
    if (cycle && *cycle != -1) set_cycle(*cycle);
}

void Weapon::dispose() {
    if (skills)
        for (WeaponSkill* s : *skills) s->destroy();
    skills = nullptr;
    areas = nullptr;
    destroyed = true;
}

bool Weapon::canCancel() { return cdb::Row::getBool(wInfos, u"isACancel"); }

void Weapon::cancelChain() {
    WeaponSkill* s = curSkill();
    if (s && s->isCharging()) s->interrupt();
    set_cycle(0);
}

void Weapon::fixedUpdate() {
    WeaponSkill* s = curSkill();
    bool charging = s && s->isCharging();
    if (!charging && get_cycle() > 0 && !hasCycleLossCD()) cancelChain();

    // Ammunition comes back by itself after a pause since the last shot, one unit a tick.
    s = curSkill();
    if ((s && s->isCharging()) || !hasAmmo() || propFloat(itemInf, u"ammoRecoveryStart") <= 0) return;
    rt::Int max = item->getMaxAmmo();
    if (item->ammo >= max) return;
    if (owner->cd->has(perItem(CD_AUTO_AMMO_REFILL_LOCK, item)) ||
        owner->cd->has(perItem(CD_AUTO_AMMO_REFILL_TICK, item)))
        return;
    owner->cd->setS(perItem(CD_AUTO_AMMO_REFILL_TICK, item), propFloat(itemInf, u"ammoRecoveryTick"));
    // A count below -1 can only be corrupted: it restarts from 0.
    item->ammo = item->ammo < -1 ? 0 : item->ammo + 1;
    updateAmmoHud();
}

void Weapon::setCycleLossCD() {
    owner->cd->setS(perItem(CD_ATK_CYCLE_LOSS, item), item->hasTag(u"LongerComboWindow") ? 1.5 : 1.0);
}

bool Weapon::hasCycleLossCD() { return owner->cd->has(perItem(CD_ATK_CYCLE_LOSS, item)); }

void Weapon::onCooldownEnd(rt::String name) {
    if (name == rt::String(u"critFeedback")) stopCritFeedback();
}

// -- attack cycle --

void Weapon::_executeImpl() {
    if (destroyed || owner->destroyed) return;
    Area* area = get_cycle() < areas->length() ? (*areas)[get_cycle()] : nullptr;
    doAreaEffect(area);
    bool hit = onExecute();
    if (destroyed || owner->destroyed) return;
    owner->onInvisibilityBreakingAction();
    if (hit && !disableSounds && !customSoundManagement) customPlaySfx(u"Hit");
    if (canComboNextSkillEarly()) {
        owner->cd->setS(perItem(CD_EARLY_COMBO_LOCK, item), cdb::Row::getFloat(curStrike(), u"earlyCombo"));
        owner->cd->setS(perItem(CD_EARLY_COMBO, item), 1);
    }
    setCycleLossCD();
    incrementCycle();
}

level::_LevelAudio::Event* Weapon::customPlaySfx(const rt::String& kind, gcore::res::Sound* sound,
                                                 std::optional<rt::Float> volume, rt::Fn<bool()> stopWhile,
                                                 bool loop, std::optional<rt::Float> fadeOut,
                                                 std::optional<rt::Float> pitch) {
    bool known = kind == rt::String(u"Charge") || kind == rt::String(u"Hit") || kind == rt::String(u"Release") ||
                 (kind == rt::String(u"Custom") && sound);
    if (!known)
        throw rt::Error(u"Illegal SFX type (should be 'Charge', 'Release', 'Hit' or 'Custom' with a sfx precised).");
    WeaponSkill* s = curSkill();
    if (!s) return nullptr;
    rt::DynRecord* strike = curStrike();
    rt::DynRecord* props = strike ? cdb::Row::getRecord(strike, u"sfxProps") : nullptr;
    auto cell = [props, &kind](const char16_t* what) {
        return props ? cdb::Row::get(props, u"sfx" + kind + rt::String::fromUnits(what)) : rt::Dyn();
    };
    // A strike that sets no volume plays at full volume.
    rt::Dyn volCell = cell(u"Volume");
    rt::Float vol = volume ? *volume : volCell.isNull() ? 1 : InventItem::averagedValue(volCell);
    rt::Float fade = fadeOut ? *fadeOut : InventItem::averagedValue(cell(u"FadeOutTime"));
    std::optional<rt::Float> p = pitch;
    if (!p && !cell(u"Pitch").isNull()) p = dynamicNumber(cell(u"Pitch"));
    if (kind == rt::String(u"Charge")) return s->playChargeSfx(vol, stopWhile, loop, fade, p);
    if (kind == rt::String(u"Hit")) return s->playHitSfx(vol, stopWhile, loop, fade, p);
    if (kind == rt::String(u"Release")) return s->playReleaseSfx(vol, stopWhile, loop, fade, p);
    s->sfxCustom = sound;
    return s->playCustomSfx(vol, stopWhile, loop, fade, p);
}

level::_LevelAudio::Event* Weapon::playHitSfx(std::optional<rt::Float> volume, rt::Fn<bool()> stopWhile, bool loop,
                                              std::optional<rt::Float> fadeOut, std::optional<rt::Float> pitch) {
    return customPlaySfx(u"Hit", nullptr, volume, stopWhile, loop, fadeOut, pitch);
}

level::_LevelAudio::Event* Weapon::playChargeSfx(std::optional<rt::Float> volume, rt::Fn<bool()> stopWhile,
                                                 bool loop, std::optional<rt::Float> fadeOut,
                                                 std::optional<rt::Float> pitch) {
    if (!stopWhile) {
        Weapon* self = this;
        WeaponSkill* started = curSkill();
        stopWhile = [self, started] {
            return !self->destroyed && self->owner->isAlive() && self->curSkill() == started && started &&
                   started->isCharging();
        };
    }
    return customPlaySfx(u"Charge", nullptr, volume, stopWhile, loop, fadeOut, pitch);
}

// -- hits --

bool Weapon::overlaps(Area* area, Entity* e) { return area->touches(e); }

bool Weapon::sightTo(Entity* e) {
    pr::Level* lvl = owner->_level;
    level::LevelMap* map = lvl ? lvl->map : nullptr;
    if (!map) return true;
    if (!map->isValid(e->cx, e->cy) || (map->getColl(e->cx, e->cy) & 1) != 0) return true;
    rt::Int ax = static_cast<rt::Int>(std::floor(footX(owner) / 24));
    rt::Int ay = static_cast<rt::Int>(std::floor(centreY(owner) / 24));
    rt::Int cx = static_cast<rt::Int>(std::floor(footX(e) / 24));
    rt::Int cy = static_cast<rt::Int>(std::floor(centreY(e) / 24));
    auto blocked = [map](rt::Int x, rt::Int y) { return !map->isValid(x, y) || blocksSight(map->getColl(x, y)); };
    bool clear = false;
    if (!blocked(ax, ay) && !blocked(cx, cy)) {
        // Walk the longer axis upwards from the end with the smaller coordinate on it.
        bool steep = std::abs(cy - ay) > std::abs(cx - ax);
        rt::Int x0 = ax, y0 = ay, x1 = cx, y1 = cy;
        if ((steep ? y0 : x0) > (steep ? y1 : x1)) std::swap(x0, x1), std::swap(y0, y1);
        rt::Int major = steep ? y1 - y0 : x1 - x0;
        rt::Int minor = std::abs(steep ? x1 - x0 : y1 - y0);
        rt::Int step = (steep ? x1 > x0 : y1 > y0) ? 1 : -1;
        rt::Int err = major / 2;
        rt::Int m = steep ? x0 : y0;
        clear = true;
        for (rt::Int i = 0; i <= major && clear; i++) {
            rt::Int along = (steep ? y0 : x0) + i;
            if (steep ? blocked(m, along) : blocked(along, m)) clear = false;
            err -= minor;
            if (err < 0) {
                err += major;
                m += step;
            }
        }
    }
    if (clear) return true;
    // A breakable tile (en.inter.BreakableTile) is hit through walls too, once it exists.
    return owner->hasAffect(Affect::CanHitThroughWalls);
}

bool Weapon::canHit(Entity* e, Area* area) {
    if (!area && areas && get_cycle() < areas->length()) area = (*areas)[get_cycle()];
    if (destroyed || e->life < 1 || e->destroyed || e->hasAffect(Affect::CannotBeHit)) return false;
    if (owner->life < 1 || owner->destroyed || !area) return false;
    if (!overlaps(area, e)) return false;
    return sightTo(e);
}

void Weapon::executeAffixes() {
    if (affixesDone) return;
    affixesDone = true;
    // The magic arrows of "UpArrow", "BackArrow" and "FrontArrow" wait for the projectiles'
    // flight (en.Bullet shot from the weapon).
    if (item->hasAffix(u"GlobalShieldOnUse") && !owner->cd->has(CD_GLOBAL_SHIELD_ON_USE) &&
        !owner->cd->has(CD_SHIELD_ON_USE_COOLDOWN)) {
        owner->cd->setS(CD_SHIELD_ON_USE_COOLDOWN, 0.7);
        rt::DynRecord* row = Data::affix ? Data::affix->resolve(u"GlobalShieldOnUse", true) : nullptr;
        rt::DynRecord* props = row ? cdb::Row::getRecord(row, u"props") : nullptr;
        owner->setAffectS(Affect::GlobalShield, props ? InventItem::averagedValue(cdb::Row::get(props, u"duration")) : 0);
    }
}

bool Weapon::executeFromBackpack() {
    if (hasAmmo() && item->ammo < 1 && !item->hasTag(u"CanPrepareWithoutAmmo")) {
        onOutOfAmmoTry();
        return false;
    }
    cd->setF(CD_EXECUTE_FROM_BACKPACK, 1);
    return onExecute();
}

void Weapon::setCritFeedback(rt::Float durationS) {
    Main* m = Main::ME;
    if (!m || !m->options || !m->options->critFeedback) return;
    // The owner's head mode (Fire, 0x860F09, en.Hero.setHeadMode) and the HUD slot's powered
    // feedback with its sparks come with the hero's head and the HUD.
    cd->setS(CD_CRIT_FEEDBACK, durationS);
    critFeedback = true;
}

void Weapon::stopCritFeedback() {
    critFeedback = false;
    cd->unset(CD_CRIT_FEEDBACK);
    // Leaving the head mode when no main weapon still shows feedback (tool.HeroHead.stopHeadMode)
    // and the HUD slot's colours come with the hero's head and the HUD.
}

// -- ammunition --

bool Weapon::hasAmmo() {
    if (unlimitedAmmo() || item->getItemKind().isNull() || !itemInf) return false;
    rt::DynRecord* p = itemProps(itemInf);
    if (!p) return false;
    rt::Dyn v = cdb::Row::get(p, u"ammo");
    return !v.isNull() && !(v.kind() == rt::Dyn::Kind::Bool && !v.asBool());
}

bool Weapon::consumeAmmo() {
    if (!hasAmmo()) return true;
    if (item->ammo <= 0) return false;
    item->ammo = std::min(item->ammo - 1, item->getMaxAmmo());
    rt::Float wait = propFloat(itemInf, u"ammoRecoveryStart");
    if (wait > 0) owner->cd->setS(perItem(CD_AUTO_AMMO_REFILL_LOCK, item), wait);
    updateAmmoHud();
    return true;
}

void Weapon::updateAmmoHud() {
    if (!hasAmmo()) return;
    if (InventItem::gameView) InventItem::gameView->updateAmmo(item);
}

void Weapon::onOutOfAmmoTry() {
    owner->popError(Lang::t ? rt::String(Lang::t->get(MSG_OUT_OF_AMMO)) : MSG_OUT_OF_AMMO);
    if (owner->cd->has(CD_AMMO_TIP)) return;
    // Pointing at the ammunition drops of this item (en.loot.Ammo, ui.Pointer, then ammoTip for
    // 4 s) waits for the loot entities and the HUD pointer; without a drop no tip is shown.
}

// -- aiming and reach --

void Weapon::turnOwner() {
    rt::Int d = owner->dir < 1 ? 1 : -1;
    if (owner->onDirChange && d != owner->dir) owner->onDirChange(d);
    owner->dir = d;
}

bool Weapon::inFront(Entity* e) {
    rt::Float ex = footX(e), ox = footX(owner);
    return (ex < ox && owner->dir == -1) || (ex >= ox && owner->dir == 1);
}

rt::Float Weapon::centreDistance(Entity* e) {
    rt::Float dx = (owner->cx + owner->xr) - (e->cx + e->xr);
    rt::Float dy = (owner->cy + owner->yr - owner->hei / 48) - (e->cy + e->yr - e->hei / 48);
    return std::sqrt(dx * dx + dy * dy);
}

bool Weapon::autoAim() {
    Team* team = owner->_team;
    if (!team) return false;
    // The walk is copied: canHit and turning may not nest the team's shared iterator.
    rt::Array<Entity*>* opponents = team->opponentsIterator->reset(team)->toArray();
    for (Entity* e : *opponents)
        if ((canHit(e) || (inFront(e) && centreDistance(e) <= 5)) && !e->hasAffect(Affect::NoAutoAim)) return true;
    turnOwner();
    for (Entity* e : *opponents)
        if (canHit(e) && !e->hasAffect(Affect::NoAutoAim)) return true;
    turnOwner();
    return false;
}

void Weapon::airControlOwner() {
    if (!airControlReach()) return;
    // Here the owner gets its air control (en.Hero.airControl), which comes with the hero's physics.
}

bool Weapon::airControlReach() {
    if (cdb::Row::getBool(wInfos, u"airControlAlways")) return true;
    Team* team = owner->_team;
    if (!team) return false;
    Area* area = get_cycle() < areas->length() ? (*areas)[get_cycle()] : nullptr;
    for (Entity* e : *team->opponentsIterator->reset(team)->toArray()) {
        if (area && e->life > 0 && !e->destroyed && overlaps(area, e)) return true;
        if (inFront(e) && std::abs(centreY(owner) - centreY(e)) <= 36 && std::abs(footX(owner) - footX(e)) <= 84)
            return true;
    }
    return false;
}

rt::Float Weapon::getBowTargetAng(rt::Float maxAng, bool flyingBonus, rt::Float range) {
    rt::Float facing = owner->dir == 1 ? 0 : 3.14;
    Team* team = owner->_team;
    if (!team) return facing;
    TargetHelper* th = team->get_targetHelper()->init(owner);
    th->filterOnlyInFront();
    // Doors and hidden blocks (en.inter.Door, en.inter.HiddenBlock) leave the candidates here once
    // those classes exist.
    th->filterAng(facing, maxAng, 1.5 * maxAng)
        ->filterByDistance(2 * range, 0)
        ->scoreDistance(range, 1)
        ->filterUntargetables()
        ->removeBreakables()
        ->filterBySight();
    if (flyingBonus) th->flyingMob(1.4);
    th->is<en::Mob>(10)->closestTo(owner, range, 2)->importantMob(2);
    Entity* best = th->getBest();
    if (!best) return facing;
    rt::Float base = footX(best) < footX(owner) ? 3.14 : 0;
    rt::Float a = wrapAngle(std::atan2(centreY(best) - centreY(owner), footX(best) - footX(owner)));
    a = wrapAngle(a - base);
    a = std::max(-maxAng, std::min(maxAng, a));
    return base + a;
}

rt::Int Weapon::autoAimSpecialModeAuto(bool includeDoors) {
    Team* team = owner->_team;
    rt::Array<Entity*>* opponents = team ? team->opponentsIterator->reset(team)->toArray() : new rt::Array<Entity*>();
    Area* area = get_cycle() < areas->length() ? (*areas)[get_cycle()] : nullptr;
    // With includeDoors only breakable doors (en.inter.Door but money doors) are candidates, killed
    // at once: they join with the door classes. Gold nuggets, shield pylons and the king's hand
    // bombs (en.inter.*) end the search like monsters once they exist.
    if (!includeDoors) {
        for (Entity* e : *opponents) {
            bool candidate = canHit(e);
            if (!candidate && inFront(e)) {
                if (area)
                    candidate = e->life > 0 && !e->destroyed && overlaps(area, e);
                else
                    candidate = centreDistance(e) <= 5;
            }
            if (!candidate || e->hasAffect(Affect::GlobalShield)) continue;
            bool facesOwner = e->dir == 1 ? footX(owner) >= footX(e) : footX(owner) < footX(e);
            if (facesOwner && (e->hasParameteredAffect(ParameteredAffect::FrontShieldFull) ||
                               e->hasParameteredAffect(ParameteredAffect::FrontShieldMelee)))
                continue;
            if (!facesOwner && e->hasParameteredAffect(ParameteredAffect::BackShieldFull)) continue;
            if (dynamic_cast<en::Mob*>(e)) return 1;
        }
        turnOwner();
        for (Entity* e : *opponents)
            if (dynamic_cast<en::Mob*>(e) && canHit(e)) return 2;
        turnOwner();
    }
    pr::Level* lvl = owner->_level;
    if (!levelHitsBreakables(lvl)) return -1;
    rt::Float range = autoDestructionRange();
    for (Entity* e : *lvl->listCurrentQuadElements) {
        if (!e->isBreakableByHero() && isHeroTeam(owner)) continue;
        if (canHit(e) || (inFront(e) && centreDistance(e) <= range)) {
            e->kill();
            return -1;
        }
    }
    return -1;
}

bool Weapon::checkGroundHit(rt::Int n) {
    rt::Int x = owner->cx + n * owner->dir;
    rt::Int y = owner->cy;
    if (!owner->sightCheckCase(x, y) || x < 0) return false;
    level::LevelMap* map = owner->_level ? owner->_level->map : nullptr;
    if (!map) return false;
    if (map->isValid(x, y + 1) && !map->isSolid(x, y + 1)) return false;
    if (!map->isValid(x, y)) return false;
    return !map->isSolid(x, y);
}

// -- helpers --

rt::DynRecord* Weapon::curStrike() {
    rt::DynArray* chain = wInfos ? cdb::Row::getList(wInfos, u"strikeChain") : nullptr;
    rt::Int c = get_cycle();
    return chain && c >= 0 && c < chain->length() ? (*chain)[c].asRecord() : nullptr;
}

WeaponSkill* Weapon::curSkill() {
    rt::Int c = get_cycle();
    return skills && c >= 0 && c < skills->length() ? (*skills)[c] : nullptr;
}

// -- factory --

namespace {
using Maker = Weapon* (*)(en::Hero*, InventItem*);

// The weapon kinds by item id. The melee, ranged, dual and shield weapon classes add their rows
// here as they come; an id without a row has no weapon.
rt::Map<rt::String, Maker>* makers() {
    static rt::Map<rt::String, Maker>* table = new rt::Map<rt::String, Maker>();
    return table;
}
}  // namespace

Weapon* Weapon::create(en::Hero* owner, InventItem* item) {
    rt::DynRecord* row = item->get_itemData();
    if (!row) rt::throwNull(u"Item without row");
    rt::Int group = cdb::Row::getInt(row, u"group");
    if (group < 4 || group > 6) throw rt::Error(item->toString() + u" is not a weapon");
    Maker* make = makers()->getPtr(item->getItemKind());
    if (!make) throw rt::Error(u"No constructor for weapon " + item->toString());
    return (*make)(owner, item);
}

}  // namespace tool
