#pragma once
// The flail of the survival boss: a ball on a chain swung from one hand. The ball flies from the
// hand, strikes every entity it sweeps through (never hooking anyone) and the breakables near its
// path, stops on a wall or at the end of its reach, holds, and flies back to the hand. Its path is
// sampled every 16.8 pixels so that a fast ball cannot skip a target; a target struck is spared
// for half a second. Unlike the other hook chains it ignores its owner's slowing and stuns.
#include <optional>

#include "en/mob/BallAtkType.h"
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/FPoint.h"

class AttackData;
class Entity;
namespace en {
class Mob;
}
namespace g2d {
class Object;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class InventItem;
}

namespace tool {

class HookChainSurvival : public libs::Process {
public:
    using TargetGetter = rt::Fn<rt::Array<Entity*>*()>;

    // -- life cycle --
    // hand is "right" or "left"; the boss gives the hand's position through handX and handY.
    static HookChainSurvival* create(en::Mob* owner, rt::String linkGroup, rt::String ballGroup, TargetGetter targetGetter,
                                     rt::String hand, rt::Float maxChainLength) {
        return (new HookChainSurvival())->construct(owner, linkGroup, ballGroup, targetGetter, hand, maxChainLength);
    }
    void launch(AttackData* atk, rt::Float angle, en::mob::BallAtkType atkType);
    bool isExtending() const;
    bool isRetracting() const;
    void retract();
    // Strikes the first target touched at (x, y) and the breakables near it.
    void collisionCheck(rt::Float x, rt::Float y);
    // Whether the ball's cell stops it.
    bool isWallCell(rt::Int cx, rt::Int cy) const;
    void set_visible(bool b);
    void onVisibleChanged();

    // -- per frame --
    void update() override;
    void postUpdate() override;
    void onDispose() override;

    g2d::Object* wrapper = nullptr;
    en::Mob* owner = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* parts = new rt::Array<libs::gfx::slib::HSprite*>();
    libs::gfx::slib::HSprite* grappling = nullptr;  // the ball
    rt::Int grapplingWid = 10;
    rt::Float hookRadius = 16.8;
    bool visible = true;
    bool audible = true;
    rt::Float maxChainLength = 0;
    rt::Float ratio = 0;  // never changed: it only enters the tension of an unheld chain
    rt::Float oscil = 0;
    std::optional<rt::Float> tensionOverride;
    rt::Float dx = 0;
    rt::Float dy = 0;
    rt::Float wx = 0;
    rt::Float wy = 0;
    rt::Float lastWx = 0;
    rt::Float lastWy = 0;
    rt::Float ang = 0;
    bool isBack = true;
    rt::Int dir = 1;
    tool::InventItem* item = nullptr;
    AttackData* atkData = nullptr;
    TargetGetter targetGetter;
    en::mob::BallAtkType atkType = en::mob::BallAtkType::Front;
    rt::String hand;
    rt::Float checkCollDist = 16.8;  // pixels between two samples of the path
    bool enableOnionTrail = false;
    rt::Array<libs::gfx::slib::HSprite*>* onions = new rt::Array<libs::gfx::slib::HSprite*>();
    rt::Fn<void()> onReachNothing = [] {};
    rt::Fn<void()> onRetractStart = [] {};
    rt::Fn<void()> onRetractComplete = [] {};
    tool::FPoint* lastCheck = nullptr;
    // The hand's position (the boss's get_handRightX/Y or get_handLeftX/Y) and its pull-back move;
    // the Amazon boss sets them when it builds its chains.
    rt::Fn<rt::Float()> handX;
    rt::Fn<rt::Float()> handY;
    rt::Fn<void(en::mob::BallAtkType)> pullBack = [](en::mob::BallAtkType) {};

protected:
    HookChainSurvival* construct(en::Mob* owner, rt::String linkGroup, rt::String ballGroup, TargetGetter targetGetter,
                                 rt::String hand, rt::Float maxChainLength);

private:
    rt::Float hx() const;
    rt::Float hy() const;
    void sweep();
    void endOnWall();
};

}  // namespace tool
