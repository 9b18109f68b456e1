#include "tool/attack/TeleJump.h"

#include <cmath>

#include "Const.h"
#include "Entity.h"
#include "cdb/Row.h"
#include "en/Mob.h"
#include "g2d/col/IPoint.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/misc/Bresenham.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/CPoint.h"
#include "tool/Cooldown.h"
#include "tool/DecisionHelper.h"
#include "tool/FPoint.h"
#include "tool/Team.h"
#include "tool/TeamIterator.h"
#include "tool/attack/TeleJumpData.h"

namespace tool::attack {

namespace {
constexpr rt::Int CD_TELE_JUMPING = Cooldown::key(u"teleJumping");
constexpr rt::Int CD_FORCE_TELEJUMP = Cooldown::key(u"forceTelejump");
constexpr rt::Int CD_TJUMP_LOCK = Cooldown::key(u"tJumpLock");
constexpr rt::Int CD_LAND = Cooldown::key(u"land");

// The middle of an entity's body, in cells.
rt::Float midX(const Entity* e) { return e->cx + e->xr; }
rt::Float midY(const Entity* e) { return e->cy + e->yr - e->hei / 48; }
rt::Float cellDist2(const Entity* a, const Entity* b) {
    rt::Float dx = midX(a) - midX(b), dy = midY(a) - midY(b);
    return dx * dx + dy * dy;
}

rt::Float propFloat(rt::DynRecord* props, const char16_t* name) {
    return props ? cdb::Row::getFloat(props, rt::String::fromUnits(name)) : 0;
}
}  // namespace

TeleJump* TeleJump::construct(const rt::String& id, en::Mob* owner) {
    chargeAnimSequence = [this] { playRowAnim(u"chargeAnim", u"chargeAnimSpd", true); };
    chooseDestination = [this] { return chooseDefaultDestination(); };
    onExecuteSucceed = [] {};
    listAlikes = []() -> rt::Array<Entity*>* { return nullptr; };
    onJumpChargeStartCallback = [] {};
    onJumpEndCallback = [] {};
    onJumpEnd = [this] { land(); };
    onChargeStart = [this] {
        point = chooseDestination();
        if (!point) return;  // the charge runs on; the execution cancels the jump
        chargeAnimSequence();
        playChargeSfx();
        if (jumpData) jumpData->jumpRatio = -1;
        onJumpChargeStartCallback();
    };
    onExecute = [this](rt::Float) { startJump(); };
    maxDistance = 0;
    point = nullptr;
    MobAttack::construct(id, owner);
    return this;
}

void TeleJump::initWithInfo(rt::DynRecord* row) {
    infos = row;
    maxDistance = static_cast<rt::Int>(propFloat(getProps(), u"distance"));
}

void TeleJump::setTeleJumpData(TeleJumpData* data) {
    jumpData = data;
    data->jumpTo = new FPoint(-1, -1);
    data->jumpFrom = new FPoint(-1, -1);
    data->jumpRatio = -1;
}

void TeleJump::forceSetPoint(rt::Int x, rt::Int y) { point = new CPoint(x, y); }

CPoint* TeleJump::chooseDefaultDestination() {
    pr::Level* lvl = owner->_level;
    level::LevelMap* map = lvl ? lvl->map : nullptr;
    if (!map) return nullptr;
    auto* cells = libs::misc::Bresenham::getDisc(owner->cx, owner->cy, maxDistance);
    auto* dh = new DecisionHelper<g2d::col::IPoint*>(cells);
    // A standing spot: the cell and the one above free, ground (or the map's bottom) below.
    dh->keepOnly([map](g2d::col::IPoint* p) {
        if (p->x < 0 || p->x >= map->wid || p->y < 1 || p->y >= map->hei) return false;
        if ((map->getColl(p->x, p->y) & 1) || (map->getColl(p->x, p->y - 1) & 1)) return false;
        return p->y + 1 >= map->hei || (map->getColl(p->x, p->y + 1) & 1) != 0;
    });
    Entity* target = mobOwner ? mobOwner->aTarget : nullptr;
    level::Platform* ownPf = owner->get_pf();
    level::Platform* targetPf = target ? target->get_pf() : nullptr;
    dh->score([map, target, ownPf, targetPf](g2d::col::IPoint* p) {
        rt::Float s = 0;
        if (target) {
            rt::Float dx = midX(target) - (p->x + 0.5), dy = midY(target) - (p->y + 0.5);
            rt::Float d = std::sqrt(dx * dx + dy * dy);
            s -= d;
            if (d > 4) s += 5;
        }
        level::Platform* under = map->getPlatformAt(p->x, p->y + 1);
        if (under != ownPf) s += 3;
        if (target && under == targetPf) s += 10;
        return s + rt::Random::float01();
    });
    g2d::col::IPoint* best = dh->getBest();
    return best ? new CPoint(best->x, best->y) : nullptr;
}

void TeleJump::startJump() {
    if (!point) {
        // No spot: no jump and no cooldown (the monster's global pause is still set).
        interrupt();
        resetCoolDown();
        return;
    }
    // Owners give their jump data before any jump; one that did not gets fresh data (unsaved).
    if (!jumpData) setTeleJumpData(new TeleJumpData());
    jumpData->jumpTo = new FPoint((point->cx + 0.5) * 24, (point->cy + 0.95) * 24);
    jumpData->jumpFrom = new FPoint((owner->cx + owner->xr) * 24, (owner->cy + owner->yr) * 24 - 2);
    jumpData->jumpRatio = 0;
    jumpData->jumpSpeed = 0;
    if (mobOwner) mobOwner->addThreat(mobOwner->aTarget, 10);
    owner->dx = owner->dy = owner->bdx = owner->bdy = 0;
    owner->collisionMode = CollisionMode::None;
    owner->hasGravity = false;
    owner->disableCircCollS(99999);
    owner->set_dir(jumpData->jumpTo->x < (owner->cx + owner->xr) * 24 ? -1 : 1);
    rt::Float lockS = propFloat(getProps(), u"lock");
    if (rt::Array<Entity*>* alikes = listAlikes())
        for (Entity* a : *alikes)
            if (a != owner && a->life > 0 && !a->destroyed && cellDist2(a, owner) <= 100)
                a->cd->setS(CD_TJUMP_LOCK, lockS);
    owner->setDepth(Const::DP_FOREGROUND);
    if (owner->spr) owner->spr->get_anim()->stopWithStateAnims();
    owner->cd->setS(CD_TELE_JUMPING, 99999);
    if (mobOwner) mobOwner->interruptRunningEliteSkills();
    playReleaseSfx();
    onExecuteSucceed();
}

void TeleJump::updateJump() {
    if (!jumpData || !(owner->cd->has(CD_TELE_JUMPING) || owner->cd->has(CD_FORCE_TELEJUMP))) return;
    rt::DynRecord* props = getProps();
    FPoint* from = jumpData->jumpFrom;
    FPoint* to = jumpData->jumpTo;
    rt::Float r = jumpData->jumpRatio;
    owner->setPosPixel(from->x + (to->x - from->x) * r,
                       from->y + (to->y - from->y) * r - propFloat(props, u"height") * std::sin(M_PI * r));
    rt::Float len = std::sqrt((to->x - from->x) * (to->x - from->x) + (to->y - from->y) * (to->y - from->y));
    rt::Float reference = propFloat(props, u"distance") * 24;
    // Short jumps gain up to twice the speed of a jump of the full reference length.
    rt::Float shortness = reference > 0 ? 1 - len / reference : 1;
    jumpData->jumpSpeed =
        (jumpData->jumpSpeed + (shortness * 0.5 + 0.5) * propFloat(props, u"speed")) * propFloat(props, u"frict");
    jumpData->jumpRatio = r + jumpData->jumpSpeed * tmod * 0.5;
    if (jumpData->jumpRatio >= 1) onJumpEnd();
}

void TeleJump::land() {
    if (!jumpData) return;  // no jump was ever given its data: nothing to land from
    rt::DynRecord* props = getProps();
    owner->setPosPixel(jumpData->jumpTo->x, jumpData->jumpTo->y);
    if (owner->life > 0 && !owner->destroyed) {
        // A small push forward, unless the platform's edge is too near on that side.
        rt::Float k = owner->dir * 0.15;
        level::Platform* pf = owner->get_pf();
        rt::Float edge = 0;
        if (pf) edge = std::abs((owner->dir > 0 ? pf->left + pf->wid : pf->left) - (owner->cx + owner->xr));
        if (edge > (std::abs(k) + owner->dx + owner->bdx) * 5 + 0.5) owner->bump(k, 0, true);
    }
    playHitSfx();
    owner->cd->unset(CD_TELE_JUMPING);
    owner->cd->unset(CD_FORCE_TELEJUMP);
    owner->setDepth(Const::DP_ROOM_MAIN);
    owner->collisionMode = CollisionMode::Normal;
    owner->hasGravity = true;
    owner->enableCircColl();
    coolDownF = coolDownMaxF;
    rt::Float lockAfter = infos ? cdb::Row::getFloat(infos, u"lockAiAfter") : 0;
    if (mobOwner) mobOwner->lockAiS(lockAfter);
    owner->cd->setS(CD_LAND, lockAfter);
    // Only a row that says noContactAttack is false stuns: a missing value counts as not false.
    std::optional<bool> noContact = props ? cdb::Row::getOptBool(props, u"noContactAttack") : std::nullopt;
    if (noContact == false && owner->_team) {
        rt::Float stunS = propFloat(props, u"stunTime");
        rt::Float push = propFloat(props, u"bump");
        TeamIterator* it = owner->_team->opponentsIterator->reset(owner->_team);
        while (it->hasNext()) {
            Entity* z = it->next();
            if (!z || !z->canBeHitBy(owner) || cellDist2(z, owner) > 16 || !canSee(z) ||
                z->hasAffect(Affect::DodgeShield))
                continue;
            z->setAffectS(Affect::Stun, stunS);
            z->bump((z->cx + z->xr < owner->cx + owner->xr ? -1 : 1) * push, -0.1);
        }
    }
    onJumpEndCallback();
}

}  // namespace tool::attack
