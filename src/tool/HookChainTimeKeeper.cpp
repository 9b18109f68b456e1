#include "tool/HookChainTimeKeeper.h"

#include <cmath>

#include "AttackData.h"
#include "Assets.h"
#include "Const.h"
#include "Entity.h"
#include "en/Mob.h"
#include "g2d/Object.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"
#include "tool/HookChainTools.h"

using libs::Cooldown;
using T = tool::HookChainTools;

namespace {

constexpr rt::Int K_EXTENDING = Cooldown::key(u"extending");
constexpr rt::Int K_MAINTAINING = Cooldown::key(u"maintaining");
constexpr rt::Int K_RETRACT = Cooldown::key(u"retract");
constexpr rt::Int K_ONION = Cooldown::key(u"onionTrail");
constexpr rt::Int K_IN_WALL_TOLERANCE = tool::Cooldown::key(u"inWallTolerance");

bool alive(Entity* e) { return e->life >= 1 && !e->destroyed; }

}  // namespace

tool::HookChainTimeKeeper* tool::HookChainTimeKeeper::construct(en::Mob* owner, rt::String linkGroup, rt::String hookGroup,
                                                                TargetGetter targetGetter, std::optional<rt::Int> color,
                                                                rt::Float maxChainLength) {
    Process::construct(pr::Game::ME);
    this->targetGetter = targetGetter;
    this->owner = owner;
    this->maxChainLength = maxChainLength;
    wrapper = g2d::Object::create();
    T::addToLevel(owner->_level, wrapper, Const::DP_ROOM_BACK);
    grappling = libs::gfx::slib::HSprite::create(Assets::gameElements, hookGroup, 0);
    grappling->pivot->setCenterRatio(1.0, 0.5);
    if (grappling->frameData) grapplingWid = grappling->frameData->wid;
    hookRadius = 15;
    parts = T::makeLinks(linkGroup, maxChainLength - grapplingWid);
    for (auto* l : *parts) {
        T::addToLevel(owner->_level, l, Const::DP_ROOM_BACK);
        if (color) T::tint(l, *color);
    }
    // Added after the links, so it is drawn above them.
    T::addToLevel(owner->_level, grappling, Const::DP_ROOM_BACK);
    return this;
}

rt::Float tool::HookChainTimeKeeper::sx() const { return owner->shootXHook(); }

rt::Float tool::HookChainTimeKeeper::sy() const { return owner->shootYHook(); }

void tool::HookChainTimeKeeper::launch(AttackData* atk, rt::Float angle) {
    ang = angle;
    atkData = atk;
    atk->addTag(static_cast<AttackTag>(14));
    atk->addTag(static_cast<AttackTag>(10));
    wx = sx() + std::cos(angle) * grapplingWid / 2;
    wy = sy() + std::sin(angle) * grapplingWid / 2;
    dx = std::cos(angle) * 20;
    dy = std::sin(angle) * 20;
    cd->setS(K_EXTENDING, 0.5);
    isBack = false;
    grappling->set_visible(true);
    for (auto* l : *parts) l->set_visible(true);
    T::playThrow(owner, [this] { return isExtending(); });
    cd->unset(K_RETRACT);
}

bool tool::HookChainTimeKeeper::isExtending() const { return T::extending(this); }

bool tool::HookChainTimeKeeper::isRetracting() const { return T::retracting(this, isBack); }

void tool::HookChainTimeKeeper::retract() {
    T::playPull(owner, [this] { return isRetracting(); });
    onRetractStart();
}

void tool::HookChainTimeKeeper::release() {
    if (!hooked) return;
    if (alive(hooked)) {
        hooked->cd->unset(K_IN_WALL_TOLERANCE);
        hooked->removeAffect(Affect::CannotMove);
    }
    hooked = nullptr;
}

void tool::HookChainTimeKeeper::carry() {
    if (hooked && alive(hooked)) hooked->setPosPixel(wx, wy + hooked->hei / 2);
}

void tool::HookChainTimeKeeper::update() {
    speedMod = owner->hasAffect(Affect::TimeDistorsion) ? 0.05 : 1;
    if (owner->life < 1 || owner->destroyed) {
        destroyed = true;
        return;
    }
    if (owner->isUnconscious() || owner->hasAffect(Affect::Frost)) release();
    if (isBack) {
        wx = sx();
        wy = sy();
        hooked = nullptr;
        grappling->set_visible(false);
        for (auto* l : *parts) l->set_visible(false);
        return;
    }
    level::LevelMap* m = owner->_level->map;
    if (cd->has(K_EXTENDING)) {
        rt::Float grow = std::pow(1.1, tmod);
        dx *= grow;
        dy *= grow;
        lastWx = wx;
        lastWy = wy;
        wx += dx * tmod;
        wy += dy * tmod;
        if (!hooked && targetGetter) {
            rt::Int reach = static_cast<rt::Int>(maxChainLength / 24) + 10;
            rt::Array<Entity*>* candidates = targetGetter();
            for (rt::Int i = 0; candidates && i < candidates->length(); i++) {
                Entity* e = (*candidates)[i];
                if (!T::mayTouch(owner, e) || T::cellDistance(owner, e) >= reach) continue;
                rt::Float tx = wx - T::bodyX(e), ty = wy - T::bodyY(e);
                if (std::sqrt(tx * tx + ty * ty) > hookRadius + e->radius) continue;
                atkData->hit(e);
                oscil = 1;
                if (!T::blocks(e, atkData)) {
                    // A partial hit hooks too.
                    T::playAt(owner->_level, u"sfx/env/arrow_hit.wav", wx, wy, 1, nullptr);
                    e->removeAffect(Affect::Root);
                    hooked = e;
                    onHook(e);
                } else {
                    T::holdAfterBlock(this, owner->_level, wx, wy);
                    wx = lastWx;
                    wy = lastWy;
                }
                break;
            }
        }
        if (cd->has(K_EXTENDING)) {
            rt::Int cx = static_cast<rt::Int>(wx / 24), cy = static_cast<rt::Int>(wy / 24);
            rt::Float rx = wx - sx(), ry = wy - sy();
            bool cellOpen = m->isValid(cx, cy) && !T::solidCell(m, cx, cy);
            bool flies = std::sqrt(rx * rx + ry * ry) < maxChainLength && cellOpen && owner->sightCheckCase(cx, cy);
            if (!flies || hooked) {
                if (hooked) {
                    T::playAt(owner->_level, u"sfx/env/arrow_hit.wav", wx, wy, 1, nullptr);
                    // The hooked effect comes with the combat effects catalogue.
                    wx = T::bodyX(hooked);
                    wy = T::bodyY(hooked);
                    cd->setS(K_MAINTAINING, 0.4);
                } else if (cellOpen && owner->sightCheckCase(cx, cy)) {
                    oscil = 0.6;
                    onReachNothing();
                    cd->setS(K_MAINTAINING, 0.2);
                } else {
                    T::playAt(owner->_level, u"sfx/env/arrow_block.wav", wx, wy, 0.75, nullptr);
                    oscil = 1;
                    wx = (wx + lastWx) / 2;
                    wy = (wy + lastWy) / 2;
                    cd->setS(K_MAINTAINING, 0.2);
                }
                cd->unset(K_EXTENDING);
            }
        }
    } else if (cd->has(K_MAINTAINING)) {
        canRetract = true;
        carry();
    } else if (canRetract) {
        if (!cd->has(K_RETRACT)) {
            cd->setS(K_RETRACT, 99999);
            retract();
        }
        rt::Float a = std::atan2(sy() - wy, sx() - wx);
        rt::Float speed = hooked ? 30 : 50;
        dx = speed * std::cos(a);
        dy = speed * std::sin(a);
        wx += dx * tmod;
        wy += dy * tmod;
        if (hooked) {
            rt::Int cx = static_cast<rt::Int>(wx / 24), cy = static_cast<rt::Int>(wy / 24);
            if (hooked->hasAffect(Affect::Root) || T::solidCell(m, cx, cy)) hooked = nullptr;
            else carry();
        }
        rt::Float rx = wx - sx(), ry = wy - sy();
        if (rx * rx + ry * ry <= grapplingWid * grapplingWid) {
            isBack = true;
            canRetract = false;
            onRetractComplete(hooked != nullptr);
            release();
        }
    }
    if (hooked && alive(hooked)) {
        hooked->cd->setS(K_IN_WALL_TOLERANCE, 0.1);
        hooked->setAffectS(Affect::CannotMove, 0.1);
    }
    if ((cd->has(K_MAINTAINING) && !cd->has(K_EXTENDING)) || hooked) tensionOverride = 1.0;
    else tensionOverride = std::nullopt;
}

void tool::HookChainTimeKeeper::postUpdate() {
    rt::Float hx = sx(), hy = sy();
    grappling->setPosition(wx, wy);
    grappling->set_scaleX(dx > 0 ? 1 : -1);
    if (!cd->has(K_MAINTAINING)) grappling->set_rotation(std::atan2(wy - hy, wx - hx));
    oscil *= std::pow(0.9, tmod);
    rt::Float dist = std::sqrt((wx - hx) * (wx - hx) + (wy - hy) * (wy - hy));
    rt::Float t = tensionOverride ? *tensionOverride
                                  : std::fmin(std::fmax((dist - grapplingWid) / (maxChainLength - grapplingWid), 0), 1);
    lastX = lastY = 0;
    curve = (1 - t) * maxChainLength * 0.3;
    cr = t;
    T::layFlyingLinks(parts, hx, hy, wx, wy, t, oscil, ftime, ang, 0.4, lastX, lastY);
    if (cd->has(K_EXTENDING) && !cd->has(K_ONION)) {
        cd->setS(K_ONION, 0.02);
        T::leaveAfterimage(owner->_level, onions, grappling, wrapper->get_x(), wrapper->get_y());
    }
    T::fadeAfterimages(onions, tmod);
}

void tool::HookChainTimeKeeper::onDispose() {
    release();
    if (wrapper) wrapper->remove();
    owner = nullptr;
    item = nullptr;
    if (grappling) grappling->remove();
    grappling = nullptr;
    for (auto* l : *parts) l->remove();
    for (auto* o : *onions) o->remove();
    parts->clear();
    onions->clear();
}
