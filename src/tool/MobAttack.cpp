#include "tool/MobAttack.h"

#include <cmath>
#include <cstdlib>

#include "Entity.h"
#include "Viewport.h"
#include "Fx.h"
#include "cdb/Row.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"
#include "tool/Team.h"
#include "tool/TeamIterator.h"
#include "ui/Console.h"

namespace tool {

namespace {
constexpr rt::Float FPS = 60;
constexpr rt::Int CD_ON_GROUND_RECENT = Cooldown::key(u"onGroundRecent");
constexpr rt::Int CD_WALK_BOUNCE_JUMPING = Cooldown::key(u"walkBounceJumping");
constexpr rt::Int CD_GLOBAL_ATTACK = Cooldown::key(u"globalAttackCD");
constexpr rt::Int CD_IMMINENT_ATK = Cooldown::key(u"imminentAtk");

rt::Float pixelX(const Entity* e) { return (e->cx + e->xr) * 24; }
rt::Float middleY(const Entity* e) { return (e->cy + e->yr) * 24 - e->hei / 2; }

// A wall cell: solid (bit 0) and not see-through (bit 2).
bool blocksSight(rt::Int coll) { return (coll & 1) != 0 && (coll & 4) == 0; }

bool isLive(const Entity* e) { return e && e->life >= 1 && !e->destroyed; }
}  // namespace

MobAttack* MobAttack::construct(const rt::String& id, en::Mob* owner) {
    if (!canUse) canUse = [] { return true; };
    if (!canUseOn) canUseOn = [](Entity*) { return true; };
    if (!getSameSkillLockDuration) getSameSkillLockDuration = [](rt::Float c, rt::Float cd) { return (c + cd) * 0.6; };
    if (!onBeforePrepare) onBeforePrepare = [] {};
    if (!needFacing) needFacing = [] { return true; };
    if (!onAnnounce) onAnnounce = [] {};
    if (!onChargingArea) onChargingArea = [](Area*, rt::Float) {};
    if (!onTouchEntity) onTouchEntity = [](Entity*) {};
    if (!onTouchOtherMobs) onTouchOtherMobs = [](en::Mob*) {};
    Skill::construct(id, owner, nullptr);
    index = 0;
    rt::DynRecord* row = owner ? owner->get_infos() : nullptr;
    rt::DynArray* list = row ? cdb::Row::getList(row, u"skill") : nullptr;
    if (list) {
        index = list->length();
        for (rt::Int i = 0; i < list->length(); i++) {
            rt::DynRecord* s = (*list)[i].asRecord();
            if (s && cdb::Row::getString(s, u"id") == id) {
                index = i;
                break;
            }
        }
    }
    return this;
}

void MobAttack::useMobSkillInfos(rt::DynRecord* row) {
    Skill::useMobSkillInfos(row);
    allowSameSkillNearby = cdb::Row::getBool(row, u"allowSameSkillNearby");
    ignoreGlobalCD = cdb::Row::getBool(row, u"ignoreGlobalCD");
    allowInAir = cdb::Row::getBool(row, u"allowInAir");
    rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
    canCancelOtherSkills = props && cdb::Row::getBool(props, u"canCancelOtherSkills");
    hasAnnounceFx = !cdb::Row::getBool(row, u"disableAnnounceFx");
    manual = cdb::Row::getBool(row, u"manual");
    if (props && cdb::Row::has(props, u"canTriggerThroughWall"))
        canTriggerThroughWall = cdb::Row::getBool(props, u"canTriggerThroughWall");
}

void MobAttack::addAttached(rt::Float widPx, std::optional<rt::Float> heiPx, rt::Float x, rt::Float y) {
    Area* a = new Area(widPx, heiPx);
    a->setRelativePos(owner, x, y);
    areas->push(a);
}

void MobAttack::addFrontCircle(rt::Float radius, bool symmetric, rt::Float offset) {
    rt::Float r = radius * 24;
    addAttached(r, std::nullopt, r + offset * 24, 0);
    if (symmetric) addAttached(r, std::nullopt, -r - offset * 24, 0);
}

void MobAttack::addSurroundingCircle(rt::Float radius, rt::Float x, rt::Float y) {
    addAttached(radius * 24, std::nullopt, x, y);
}

void MobAttack::addFrontRect(rt::Float wid, rt::Float hei, rt::Float offsetX, rt::Float offsetY, bool symmetric) {
    addAttached(wid * 24, hei * 24, wid * 12 + offsetX * 24, offsetY * 24);
    if (symmetric) addAttached(wid * 24, hei * 24, -wid * 12 - offsetX * 24, offsetY * 24);
}

void MobAttack::addAboveRect(rt::Float wid, rt::Float hei, rt::Float offsetY, bool symmetric) {
    addAttached(wid * 24, hei * 24, 0, offsetY * 24 - hei * 12);
    if (symmetric) addAttached(wid * 24, hei * 24, 0, hei * 12 - offsetY * 24);
}

void MobAttack::addBelowRect(rt::Float wid, rt::Float hei, rt::Float offsetX, rt::Float offsetY, bool symmetric) {
    addAttached(wid * 24, hei * 24, offsetX * 24, hei * 12 + offsetY * 24);
    if (symmetric) addAttached(wid * 24, hei * 24, offsetX * 24, -hei * 12 - offsetY * 24);
}

bool MobAttack::canSee(Entity* target) {
    pr::Level* lvl = owner->_level;
    level::LevelMap* map = lvl ? lvl->map : nullptr;
    if (!map) return true;
    if (!map->isValid(target->cx, target->cy) || (map->getColl(target->cx, target->cy) & 1) != 0) {
        // A target inside a wall is seen without a line. A door (en.inter.Door,
        // en.active.EtheralDoorSocle) must have one side cell in the owner's sight: that test
        // waits for the door classes.
        return true;
    }
    // Middle cells, truncated toward zero like the positions they come from.
    rt::Int x0 = static_cast<rt::Int>(owner->cx + owner->xr);
    rt::Int y0 = static_cast<rt::Int>(middleY(owner) / 24);
    rt::Int x1 = static_cast<rt::Int>(target->cx + target->xr);
    rt::Int y1 = static_cast<rt::Int>(middleY(target) / 24);
    auto blocked = [map](rt::Int x, rt::Int y) { return !map->isValid(x, y) || blocksSight(map->getColl(x, y)); };
    if (blocked(x0, y0) || blocked(x1, y1)) return false;
    // Integer line, both ends included, one cell along the longer axis per step.
    rt::Int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    rt::Int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    bool steep = dy > dx;
    rt::Int major = steep ? dy : dx, minor = steep ? dx : dy;
    rt::Int err = major / 2;
    rt::Int x = x0, y = y0;
    for (rt::Int i = 0; i <= major; i++) {
        if (blocked(x, y)) return false;
        if (steep)
            y += sy;
        else
            x += sx;
        err -= minor;
        if (err < 0) {
            err += major;
            if (steep)
                x += sx;
            else
                y += sy;
        }
    }
    return true;
}

void MobAttack::playRowAnim(const rt::String& anim, const rt::String& speed, bool loop) {
    if (!infos || !owner || !owner->spr) return;
    rt::String id = cdb::Row::getString(infos, anim);
    if (id.isNull()) return;
    libs::gfx::slib::AnimManager* player = owner->spr->get_anim();
    player->play(id);
    if (loop) player->loop();
    if (!player->destroyed && !player->stack->isEmpty()) player->setSpeed(cdb::Row::getFloat(infos, speed));
}

rt::DynRecord* MobAttack::getProps() const { return infos ? cdb::Row::getRecord(infos, u"props") : nullptr; }

Area* MobAttack::getTouchingAreaFor(Entity* target) {
    if (!isLive(owner) || !isLive(target)) return nullptr;
    if (!canTriggerThroughWall && !canSee(target)) return nullptr;
    bool hidden = target->hasAffect(Affect::Invisibility) && !target->invisibilitySuspended();
    for (Area* a : *areas) {
        if (!a->touches(target)) continue;
        // Only bosses go for an invisible target.
        if (hidden && !(mobOwner && mobOwner->isBoss())) continue;
        return a;
    }
    return nullptr;
}

bool MobAttack::prepare(rt::Dyn data) {
    announced = false;
    return Skill::prepare(data);
}

bool MobAttack::prepareOnOwnerTarget(bool force, rt::Dyn data) {
    if (!mobOwner || !isLive(mobOwner) || !mobOwner->aTarget) return false;
    onBeforePrepare();
    if (canCancelOtherSkills && mobOwner->hasSkillCharging()) mobOwner->interruptSkills();
    if (!allowSameSkillNearby && mobOwner->_team) {
        // Monsters of one kind do not strike together: the same attack of those nearby waits.
        rt::Float mx = mobOwner->cx + mobOwner->xr;
        rt::Float my = mobOwner->cy + mobOwner->yr - mobOwner->hei / 48;
        for (en::Mob* m : *mobOwner->_team->asMobs) {
            if (m == mobOwner || m->type != mobOwner->type || m->life <= 0) continue;
            rt::Float ddx = m->cx + m->xr - mx;
            rt::Float ddy = m->cy + m->yr - m->hei / 48 - my;
            if (ddx * ddx + ddy * ddy > 25) continue;
            for (Skill* s : *m->skills)
                if (s->id == id && !s->isCharging())
                    s->coolDownF = getSameSkillLockDuration(s->chargeMaxF, s->coolDownMaxF);
        }
    }
    mobOwner->delayedVolte = nullptr;
    chargeArea = getTouchingAreaFor(mobOwner->aTarget);
    if (!chargeArea && force) chargeArea = getArea(0);
    if (ui::Console::hasFlag(u"area")) debugDrawAreas(mobOwner->aTarget);
    if (chargeMaxF <= 0) {
        if (!data.isNull()) this->data = data;
        execute();
        return true;
    }
    announced = false;
    return prepare(data);
}

void MobAttack::debugDrawAreas(Entity* target) {
    for (Area* a : *areas)
        a->debugDraw(a == chargeArea || (target && a->touches(target)) ? 0x00FF00 : 0xFF0000);
}

void MobAttack::resetCharge() {
    chargeF = -1;
    chargeArea = nullptr;
}

void MobAttack::execute(rt::Float power) {
    Entity* target = mobOwner ? mobOwner->aTarget : nullptr;
    if (interruptIfCannotUseAnymore && (!canUse() || !canUseOn(target))) return;
    Area* a = chargeArea;
    Skill::execute(power);
    announced = false;
    onChargingArea(a, 1);
    executeOnArea(a);
    if (!ignoreGlobalCD && mobOwner) mobOwner->cd->setS(CD_GLOBAL_ATTACK, mobOwner->multGlobalCD);
}

void MobAttack::executeOnArea(Area* a) {
    if (!attackAnimDone) {
        attackAnimDone = true;
        onAttackAnim();
    }
    chargeF = -1;
    chargeArea = nullptr;
    if (!a) return;
    if (ui::Console::hasFlag(u"area")) a->debugDraw(0xFF7900);
    auto reached = [this, a](Entity* e) { return e && e != owner && isLive(e) && a->touches(e); };
    if (Team* team = owner->_team) {
        TeamIterator* it = team->opponentsIterator->reset(team);
        while (it->hasNext()) {
            Entity* e = it->next();
            if (reached(e)) onTouchEntity(e);
        }
    }
    pr::Level* lvl = owner->_level;
    if (!lvl) return;
    rt::DynRecord* levelRow = lvl->map ? lvl->map->infos : nullptr;
    rt::DynRecord* flags = levelRow ? cdb::Row::getRecord(levelRow, u"flagsProps") : nullptr;
    if (flags && (cdb::Row::getInt(flags, u"gameplayFlags") & 32) != 0)
        for (Entity* e : *lvl->listCurrentQuadElements)
            if (reached(e)) onTouchEntity(e);
    if (applyOnTouchOtherMobsMethod && lvl->teamMob)
        for (en::Mob* m : *lvl->teamMob->asMobs)
            if (reached(m)) onTouchOtherMobs(m);
}

void MobAttack::announce() {
    announced = true;
    pr::Level* lvl = owner ? owner->_level : nullptr;
    Fx* fx = lvl ? lvl->fx : nullptr;
    if (hasAnnounceFx && fx) {
        rt::Float hx = owner->get_headX();
        rt::Float hy = owner->get_headY();
        Viewport* view = lvl->viewport;
        bool hasCamera = view && (view->wid > 0 || view->hei > 0);
        if (!hasCamera || (std::abs(hx - view->x) <= view->wid / 2 - 25 && std::abs(hy - view->y) <= view->hei / 2 - 25))
            fx->attackAnnounce(owner);
        else
            fx->attackAnnounceOutOfScreen(owner);
    }
    onAnnounce();
}

bool MobAttack::hasSanctuaryProtection(Entity* target) {
    if (!target->inSanctuaryRoom(mobOwner)) return false;
    auto roomOf = [](Entity* e) -> level::Room* {
        pr::Level* lvl = e->_level;
        return lvl && lvl->map ? lvl->map->getRoomAt(e->cx, e->cy) : nullptr;
    };
    return roomOf(owner) != roomOf(target);
}

void MobAttack::update() {
    if (!owner || owner->life < 1) return;
    en::Mob* m = mobOwner;
    if (m && isCharging() && interruptOnNoTarget && !m->aTarget) interrupt();
    if (m && isCharging() && !allowInAir && !m->cd->has(CD_ON_GROUND_RECENT)) interrupt();
    if (isCharging() && !owner->canUpdate()) interrupt();
    Skill::update();
    if (destroyed || !m) return;
    if (!isCharging() && coolDownF <= 0) {
        // Cheap flags and cooldown lookups first, the sight line and the geometry last.
        Entity* t = m->aTarget;
        if (active && !manual && m->canUpdate() && (allowInAir || m->cd->has(CD_ON_GROUND_RECENT)) &&
            !m->cd->has(CD_WALK_BOUNCE_JUMPING) && t && !t->destroyed && !m->queuedAttack && canUse() &&
            (!m->hasSkillCharging() || canCancelOtherSkills) &&
            (!m->aiLocked() || (m->hasSkillCharging() && canCancelOtherSkills)) &&
            (ignoreGlobalCD || !m->cd->has(CD_GLOBAL_ATTACK)) && !m->isUnconscious() &&
            !m->hasAffect(Affect::Frost) && !m->hasAffect(Affect::FreezeCast) && getTouchingAreaFor(t) &&
            canUseOn(t) && !hasSanctuaryProtection(t)) {
            rt::Int side = pixelX(t) < pixelX(m) ? -1 : 1;
            if (needFacing() && m->dir != side)
                m->lookAtDelayed(t);
            else
                prepareOnOwnerTarget();
        }
    }
    if (isCharging()) {
        if (!announced && chargeF / FPS <= 0.32 * getCastSpeed()) announce();
        if (!isCharging()) {
            m->cd->setS(CD_IMMINENT_ATK, 0.2);
            return;
        }
        rt::Float s = chargeF / FPS;
        if (s <= 0.52) m->cd->setS(CD_IMMINENT_ATK, s + 0.2);
        onChargingArea(chargeArea, getChargeRatio());
    }
}

}  // namespace tool
