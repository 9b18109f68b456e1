#include "tool/HookChain.h"

#include <cmath>

#include "AttackData.h"
#include "Assets.h"
#include "Const.h"
#include "Entity.h"
#include "en/Mob.h"
#include "g2d/Object.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/HookChainTools.h"

using libs::Cooldown;
using T = tool::HookChainTools;

namespace {

constexpr rt::Int K_EXTENDING = Cooldown::key(u"extending");
constexpr rt::Int K_MAINTAINING = Cooldown::key(u"maintaining");
constexpr rt::Int K_REACH = Cooldown::key(u"reachCbOnce");
constexpr rt::Int K_RETRACT_START = Cooldown::key(u"retractStartCbOnce");
constexpr rt::Int K_RETRACT_COMP = Cooldown::key(u"retractCompCbOnce");
constexpr rt::Int K_ONION = Cooldown::key(u"onionTrail");

}  // namespace

tool::HookChain* tool::HookChain::construct(Entity* owner, rt::String linkGroup, rt::String hookGroup,
                                            TargetGetter targetGetter, rt::Float maxChainLength) {
    Process::construct(pr::Game::ME);
    this->targetGetter = targetGetter;
    this->owner = owner;
    this->maxChainLength = maxChainLength;
    wrapper = g2d::Object::create();
    T::addToLevel(owner->_level, wrapper, Const::DP_ROOM_BACK);
    parts = T::makeLinks(linkGroup, maxChainLength - grapplingWid);
    for (auto* l : *parts) wrapper->addChild(l);
    grappling = libs::gfx::slib::HSprite::create(Assets::gameElements, hookGroup, 0, wrapper);
    grappling->pivot->setCenterRatio(1.0, 0.5);
    return this;
}

void tool::HookChain::launch(AttackData* atk) {
    atkData = atk;
    atk->addTag(static_cast<AttackTag>(14));
    atk->addTag(static_cast<AttackTag>(10));
    dir = owner->dir < 0 ? -1 : 1;
    cd->unset(K_REACH);
    cd->unset(K_RETRACT_START);
    cd->unset(K_RETRACT_COMP);
    cd->setS(K_EXTENDING, 0.2);
    cd->setF(K_MAINTAINING, cd->getF(K_EXTENDING) + 0.2 * cd->baseFps);
    if (audible)
        T::playThrow(owner, [this] { return isExtending(); });
}

bool tool::HookChain::isExtending() const { return T::extending(this); }

bool tool::HookChain::isRetracting() const { return T::retracting(this); }

void tool::HookChain::colorize(rt::Int c) {
    for (auto* p : *parts) T::tint(p, c);
    T::tint(grappling, c);
}

rt::Float tool::HookChain::tipX() const { return owner->get_shootX() + maxChainLength * dir * ratio; }

rt::Float tool::HookChain::tipY() const { return owner->get_shootY(); }

bool tool::HookChain::isSolidCell(rt::Int cx, rt::Int cy) const { return T::solidCell(owner->_level->map, cx, cy); }

void tool::HookChain::update() {
    speedMod = owner->hasAffect(Affect::TimeDistorsion) ? 0.05 : 1;
    if (owner->life < 1 || owner->destroyed) {
        destroyed = true;
        return;
    }
    if (owner->isUnconscious() || owner->hasAffect(Affect::Frost)) {
        hookedSomeone = false;
        hooked = nullptr;
    }
    level::LevelMap* m = owner->_level->map;
    if (cd->has(K_EXTENDING)) {
        rt::Int cx = static_cast<rt::Int>(tipX() / 24), cy = static_cast<rt::Int>(tipY() / 24);
        if (isSolidCell(cx, cy)) {
            // Snap to the face of the wall: its left face when that is open, else its right one.
            rt::Float shootX = owner->get_shootX();
            auto openBit0 = [m](rt::Int x, rt::Int y) { return !(T::collWord(m, x, y) & 1); };
            if (cx >= 1 && cx <= m->wid && cy >= 0 && cy < m->hei && openBit0(cx - 1, cy))
                ratio = std::fabs((cx + 0.2) * 24 - shootX) / maxChainLength;
            else if (cx >= -1 && cx < m->wid - 1 && cy >= 0 && cy < m->hei && openBit0(cx + 1, cy))
                ratio = std::fabs((cx + 0.8) * 24 - shootX) / maxChainLength;
            // The hooked-on-wall effect comes with the combat effects catalogue.
            if (audible) T::playAt(owner->_level, u"sfx/env/arrow_block.wav", tipX(), tipY(), 0.75, nullptr);
            cd->unset(K_EXTENDING);
            cd->setS(K_MAINTAINING, 0.4);
            onReachWall();
            oscil = 1;
        }
    }
    rt::Float prevTipX = tipX();
    if (cd->has(K_EXTENDING)) ratio = 1 - cd->_getRatio(K_EXTENDING);
    else if (!cd->has(K_MAINTAINING)) ratio *= 0.8;
    if (!cd->has(K_EXTENDING) && ratio > 0 && ratio <= 0.05 && !cd->has(K_RETRACT_COMP)) {
        cd->setS(K_RETRACT_COMP, 99999);
        ratio = 0;
        onRetractComplete(hookedSomeone);
        hookedSomeone = false;
    }
    if (!cd->has(K_MAINTAINING) && !cd->has(K_EXTENDING) && !cd->has(K_RETRACT_START)) {
        cd->setS(K_RETRACT_START, 99999);
        if (audible)
            T::playPull(owner, [this] { return isRetracting(); });
        onRetractStart();
    }
    if (maxChainLength * ratio >= 0.9 * maxChainLength && cd->has(K_MAINTAINING) && !cd->has(K_EXTENDING) &&
        !cd->has(K_REACH)) {
        cd->setS(K_REACH, 99999);
        // The tension effect comes with the combat effects catalogue.
        oscil = 0.6;
        onReachNothing();
    }
    if (cd->has(K_EXTENDING)) touch(prevTipX);
    if (hooked) drag();
    if ((cd->has(K_MAINTAINING) && !cd->has(K_EXTENDING)) || hooked) tensionOverride = 1.0;
    else tensionOverride = std::nullopt;
}

void tool::HookChain::touch(rt::Float prevTipX) {
    rt::Array<Entity*>* candidates = targetGetter();
    if (!candidates) return;
    rt::Float tx = tipX(), ty = tipY();
    for (Entity* e : *candidates) {
        if (!T::mayTouch(owner, e)) continue;
        if (std::abs(e->cx - owner->cx) >= 15 || std::abs(e->cy - owner->cy) >= 5) continue;
        rt::Float ex = T::bodyX(e), ey = T::bodyY(e);
        rt::Float dx = tx - ex, dy = ty - ey;
        bool touched = std::sqrt(dx * dx + dy * dy) <= hookRadius + e->radius;
        if (!touched) {
            // Passed during this update: the tip crossed the entity's x at a height within its body.
            auto sgn = [](rt::Float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
            rt::Float feet = (e->cy + e->yr) * 24;
            touched = sgn(ex - tx) != sgn(ex - prevTipX) && ty >= feet - e->hei && ty <= feet;
        }
        if (!touched) continue;
        atkData->hit(e);
        oscil = 1;
        if (T::blocks(e, atkData) || atkData->hitResult == HitResult::Partial) {
            onBlockedBy(e);
            T::holdAfterBlock(this, owner->_level, tx, ty, audible);
        } else {
            cd->unset(K_EXTENDING);
            cd->setS(K_MAINTAINING, 0.25);
            if (audible) T::playAt(owner->_level, u"sfx/env/arrow_hit.wav", tx, ty, 1, nullptr);
            e->removeAffect(Affect::Root);
            hooked = e;
            hookedSomeone = true;
            onHook(e);
        }
    }
}

void tool::HookChain::drag() {
    Entity* h = hooked;
    if (ratio <= 0 || T::cellDistance(owner, h) <= 2 || std::abs(owner->cy - h->cy) >= 2 || h->hasAffect(Affect::Root)) {
        hooked = nullptr;
        return;
    }
    auto* mob = dynamic_cast<en::Mob*>(h);
    if (isSolidCell(static_cast<rt::Int>(tipX() / 24), h->cy) && !(mob && mob->get_flying())) {
        hooked = nullptr;
        return;
    }
    if (mob && mob->prop(u"cannotBeHooked") != 0) T::setX(owner, mob->get_shootX() - maxChainLength * dir * ratio);
    else T::setX(h, tipX());
}

void tool::HookChain::postUpdate() {
    if (!owner || owner->isOutOfGame) return;
    oscil *= std::pow(0.9, tmod);
    if (!visible) {
        wrapper->set_visible(false);
        return;
    }
    wrapper->set_visible(ratio > 0);
    wrapper->setPosition(owner->get_shootX(), owner->get_shootY());
    grappling->set_x(maxChainLength * ratio * dir);
    grappling->set_scaleX(dir);
    rt::Float t = tensionOverride ? *tensionOverride
                                  : std::fmin(std::fmax((maxChainLength * ratio - grapplingWid) / (maxChainLength - grapplingWid), 0), 1);
    rt::Int n = parts->length();
    rt::Float px = 0, py = 0;
    for (rt::Int i = 0; i < n; i++) {
        rt::Float x = T::linkFraction(i, n) * (maxChainLength * ratio - grapplingWid) * dir;
        rt::Float y = std::sin(0.7 * i + ftime) * 4 * oscil + std::sin(i * (1 - t)) * 13 * (1 - t) * (1 - static_cast<rt::Float>(i) / n);
        T::placeLink((*parts)[i], px, py, x, y, 0.4);
        px = x;
        py = y;
    }
    if (enableOnionTrail && cd->has(K_EXTENDING) && !cd->has(K_ONION)) {
        cd->setS(K_ONION, 0.02);
        T::leaveAfterimage(owner->_level, onions, grappling, wrapper->get_x(), wrapper->get_y());
    }
    T::fadeAfterimages(onions, tmod);
}

void tool::HookChain::onDispose() {
    if (wrapper) wrapper->remove();
    item = nullptr;
    hooked = nullptr;
    grappling = nullptr;
    wrapper = nullptr;
    owner = nullptr;
    for (auto* p : *parts) p->remove();
    parts->clear();
    for (auto* o : *onions) o->remove();
}
