#include "tool/HookChainSurvival.h"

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
#include "shader/GlowData.h"
#include "shader/GlowKey.h"
#include "tool/Cooldown.h"
#include "tool/DrawableExtender.h"
#include "tool/HookChainTools.h"

using libs::Cooldown;
using T = tool::HookChainTools;
using en::mob::BallAtkType;

namespace {

constexpr rt::Int K_EXTENDING = Cooldown::key(u"extending");
constexpr rt::Int K_MAINTAINING = Cooldown::key(u"maintaining");
constexpr rt::Int K_REACH = Cooldown::key(u"reachCbOnce");
constexpr rt::Int K_RETRACT_START = Cooldown::key(u"retractStartCbOnce");
constexpr rt::Int K_RETRACT_COMP = Cooldown::key(u"retractCompCbOnce");
constexpr rt::Int K_RETRACT = Cooldown::key(u"retract");
constexpr rt::Int K_ONION = Cooldown::key(u"onionTrail");
constexpr rt::Int K_HIT_BALL = tool::Cooldown::key(u"hitBallServante");
constexpr rt::Int GLOW = 0xFFC342;

rt::Float dist(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

void glow(libs::gfx::slib::HSprite* s) {
    auto* data = new shader::GlowData();
    data->inner = GLOW;
    tool::DrawableExtender::getOrCreateShader_shader_GlowKey(s)->setGlowDatas(new rt::Array<shader::GlowData*>({data}));
}

}  // namespace

tool::HookChainSurvival* tool::HookChainSurvival::construct(en::Mob* owner, rt::String linkGroup, rt::String ballGroup,
                                                            TargetGetter targetGetter, rt::String hand,
                                                            rt::Float maxChainLength) {
    Process::construct(pr::Game::ME);
    this->targetGetter = targetGetter;
    this->owner = owner;
    this->maxChainLength = maxChainLength;
    this->hand = hand;
    wrapper = g2d::Object::create();
    T::addToLevel(owner->_level, wrapper, Const::DP_FOREGROUND);
    parts = T::makeLinks(linkGroup, maxChainLength - grapplingWid);
    for (auto* l : *parts) T::addToLevel(owner->_level, l, Const::DP_ROOM_FRONT_HERO);
    grappling = libs::gfx::slib::HSprite::create(Assets::gameElements, ballGroup, 0, wrapper);
    grappling->pivot->setCenterRatio(0.5, 0.5);
    glow(grappling);
    return this;
}

rt::Float tool::HookChainSurvival::hx() const { return handX ? handX() : owner->get_shootX(); }

rt::Float tool::HookChainSurvival::hy() const { return handY ? handY() : owner->get_shootY(); }

void tool::HookChainSurvival::launch(AttackData* atk, rt::Float angle, BallAtkType atkType) {
    ang = angle;
    atkData = atk;
    atk->addTag(static_cast<AttackTag>(14));
    atk->addTag(static_cast<AttackTag>(10));
    this->atkType = atkType;
    lastCheck = nullptr;
    cd->unset(K_RETRACT);
    isBack = false;
    wx = hx() + std::cos(angle) * grapplingWid / 2;
    wy = hy() + std::sin(angle) * grapplingWid / 2;
    dx = std::cos(angle) * 15 * owner->dir;
    dy = std::sin(angle) * 15;
    enableOnionTrail = true;
    cd->unset(K_REACH);
    cd->unset(K_RETRACT_START);
    cd->unset(K_RETRACT_COMP);
    cd->setS(K_EXTENDING, 0.5);
    cd->setF(K_MAINTAINING, cd->getF(K_EXTENDING) + 0.2 * cd->baseFps);
    grappling->set_visible(true);
    for (auto* l : *parts) l->set_visible(true);
    if (audible)
        T::playThrow(owner, [this] { return isExtending(); });
}

bool tool::HookChainSurvival::isExtending() const { return T::extending(this); }

bool tool::HookChainSurvival::isRetracting() const { return T::retracting(this, isBack); }

void tool::HookChainSurvival::retract() {
    T::playPull(owner, [this] { return isRetracting(); });
    onRetractStart();
}

bool tool::HookChainSurvival::isWallCell(rt::Int cx, rt::Int cy) const {
    level::LevelMap* m = owner->_level->map;
    if (!m->isValid(cx, cy)) return false;
    auto inArray = [m](rt::Int x, rt::Int y) { return x + y * m->wid < m->collisions->length(); };
    if (!inArray(cx, cy)) return false;
    rt::Int v = T::collWord(m, cx, cy);
    if (!(v & 1) || (v & (32 | 64 | 128))) return false;
    if (!(v & 8)) return true;
    // A one-way platform stops the ball only where it rests on something solid and carries no
    // slope above it.
    bool restsOnSolid = cy == m->hei - 1 || (inArray(cx, cy + 1) && (T::collWord(m, cx, cy + 1) & 1));
    bool noSlopeAbove = cy == 0 || !inArray(cx, cy - 1) || !(T::collWord(m, cx, cy - 1) & 512);
    return restsOnSolid && noSlopeAbove;
}

void tool::HookChainSurvival::collisionCheck(rt::Float x, rt::Float y) {
    rt::Array<Entity*>* candidates = targetGetter ? targetGetter() : nullptr;
    rt::Int reach = static_cast<rt::Int>(maxChainLength / 24) + 10;
    for (rt::Int i = 0; candidates && i < candidates->length(); i++) {
        Entity* e = (*candidates)[i];
        if (!T::mayTouch(owner, e) || (e->cd && e->cd->has(K_HIT_BALL)) || T::cellDistance(owner, e) > reach) continue;
        if (dist(x, y, T::bodyX(e), T::bodyY(e)) > hookRadius + e->radius) continue;
        atkData->hit(e);
        oscil = 1;
        if (!T::blocks(e, atkData)) {
            if (e->cd) e->cd->setS(K_HIT_BALL, 0.5);
        } else {
            T::holdAfterBlock(this, owner->_level, x, y);
            wx = lastWx;
            wy = lastWy;
        }
        break;
    }
    rt::Array<Entity*>* quad = owner->_level->listCurrentQuadElements;
    for (rt::Int i = 0; quad && i < quad->length(); i++) {
        Entity* e = (*quad)[i];
        if (dist(x, y, T::bodyX(e), T::bodyY(e)) < 24) atkData->hit(e);
    }
    if (lastCheck) {
        lastCheck->x = x;
        lastCheck->y = y;
    } else {
        lastCheck = new tool::FPoint(x, y);
    }
}

void tool::HookChainSurvival::sweep() {
    if (lastCheck && dist(wx, wy, lastCheck->x, lastCheck->y) < checkCollDist && dist(wx, wy, hx(), hy()) < maxChainLength)
        return;
    if (!lastCheck) lastCheck = new tool::FPoint(lastWx, lastWy);
    do {
        rt::Float ux = wx - lastCheck->x, uy = wy - lastCheck->y;
        rt::Float d = std::sqrt(ux * ux + uy * uy);
        if (d > 0) ux /= d, uy /= d;
        collisionCheck(lastCheck->x + checkCollDist * ux, lastCheck->y + checkCollDist * uy);
    } while (dist(wx, wy, lastCheck->x, lastCheck->y) >= checkCollDist);
}

void tool::HookChainSurvival::endOnWall() {
    T::playAt(owner->_level, u"sfx/env/arrow_block.wav", wx, wy, 0.75, nullptr);
    oscil = 1;
    wx = (wx + lastWx) / 2;
    wy = (wy + lastWy) / 2;
    // The hooked-on-wall effect of the survival ball comes with the combat effects catalogue.
    cd->setS(K_MAINTAINING, 0.5);
    if (atkType == BallAtkType::Top) pullBack(atkType);
}

void tool::HookChainSurvival::update() {
    if (isBack) {
        wx = hx();
        wy = hy();
        grappling->set_visible(false);
        for (auto* l : *parts) l->set_visible(false);
        return;
    }
    if (owner->life < 1 || owner->destroyed) {
        destroyed = true;
        return;
    }
    if (cd->has(K_EXTENDING)) {
        rt::Float grow = std::pow(1.1, tmod);
        dx *= grow;
        dy *= grow;
        lastWx = wx;
        lastWy = wy;
        wx += dx * tmod;
        wy += dy * tmod;
        sweep();
        if (cd->has(K_EXTENDING)) {
            bool wall = isWallCell(static_cast<rt::Int>(wx / 24), static_cast<rt::Int>(wy / 24));
            bool inReach = dist(wx, wy, hx(), hy()) < maxChainLength;
            if (wall) {
                endOnWall();
                cd->unset(K_EXTENDING);
            } else if (!inReach) {
                oscil = 0.6;
                onReachNothing();
                // The tension effect comes with the combat effects catalogue.
                cd->setS(K_MAINTAINING, 0.2);
                cd->unset(K_EXTENDING);
            }
        }
    } else if (!cd->has(K_MAINTAINING) && dist(wx, wy, T::bodyX(owner), T::bodyY(owner)) > grapplingWid) {
        if (!cd->has(K_RETRACT)) {
            cd->setS(K_RETRACT, 99999);
            if (atkType != BallAtkType::Top) pullBack(atkType);
            retract();
        }
        rt::Float a = std::atan2(hy() - wy, hx() - wx);
        dx = 50 * std::cos(a);
        dy = 50 * std::sin(a);
        wx += dx * tmod;
        wy += dy * tmod;
        if (dist(wx, wy, hx(), hy()) <= 4 * grapplingWid) {
            isBack = true;
            onRetractComplete();
        }
    }
    if (cd->has(K_MAINTAINING) && !cd->has(K_EXTENDING)) tensionOverride = 1.0;
    else tensionOverride = std::nullopt;
}

void tool::HookChainSurvival::postUpdate() {
    if (!owner || owner->isOutOfGame) return;
    oscil *= std::pow(0.9, tmod);
    rt::Float sx = hx(), sy = hy();
    grappling->setPosition(wx, wy);
    grappling->set_scaleX(dx > 0 ? 1 : -1);
    if (!cd->has(K_MAINTAINING)) grappling->set_rotation(std::atan2(wy - sy, wx - sx));
    // Without a hold the chain is drawn fully slack (ratio stays 0).
    rt::Float t = tensionOverride ? *tensionOverride
                                  : std::fmin(std::fmax((maxChainLength * ratio - grapplingWid) / (maxChainLength - grapplingWid), 0), 1);
    rt::Float px = 0, py = 0;
    T::layFlyingLinks(parts, sx, sy, wx, wy, t, oscil, ftime, ang, 0.75, px, py);
    if (enableOnionTrail && cd->has(K_EXTENDING) && !cd->has(K_ONION)) {
        cd->setS(K_ONION, 0.02);
        rt::Int before = onions->length();
        libs::gfx::slib::HSprite* o = T::leaveAfterimage(owner->_level, onions, grappling, 0, 0);
        if (onions->length() > before) glow(o);
    }
    T::fadeAfterimages(onions, tmod);
}

void tool::HookChainSurvival::set_visible(bool b) {
    visible = b;
    onVisibleChanged();
}

void tool::HookChainSurvival::onVisibleChanged() {
    if (wrapper) wrapper->set_visible(visible);
    if (grappling) grappling->set_visible(visible);
    for (auto* l : *parts) l->set_visible(visible);
}

void tool::HookChainSurvival::onDispose() {
    if (wrapper) wrapper->remove();
    item = nullptr;
    if (grappling) grappling->remove();
    grappling = nullptr;
    wrapper = nullptr;
    owner = nullptr;
    for (auto* l : *parts) l->remove();
    parts->clear();
    for (auto* o : *onions) o->remove();
}
