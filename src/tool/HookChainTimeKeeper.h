#pragma once
// The flying hook of the time keeper and the shop mimic: the hook head is thrown at any angle
// from the monster's hook point, accelerating as it goes; it stops on the first entity it hooks,
// on a wall, at the end of its reach or where the thrower loses sight of it, holds, then flies
// back at a fixed speed carrying its catch. Links and head lie directly in the level's layers.
// A flight that simply runs out leaves the hook hanging until the next throw.
#include <optional>

#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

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

class HookChainTimeKeeper : public libs::Process {
public:
    using TargetGetter = rt::Fn<rt::Array<Entity*>*()>;

    // -- life cycle --
    static HookChainTimeKeeper* create(en::Mob* owner, rt::String linkGroup, rt::String hookGroup,
                                       TargetGetter targetGetter, std::optional<rt::Int> color, rt::Float maxChainLength) {
        return (new HookChainTimeKeeper())->construct(owner, linkGroup, hookGroup, targetGetter, color, maxChainLength);
    }
    void launch(AttackData* atk, rt::Float angle);
    bool isExtending() const;
    bool isRetracting() const;
    // The return begins: its sound, then onRetractStart.
    void retract();

    // -- per frame --
    void update() override;
    void postUpdate() override;
    void onDispose() override;

    g2d::Object* wrapper = nullptr;
    en::Mob* owner = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* parts = new rt::Array<libs::gfx::slib::HSprite*>();
    libs::gfx::slib::HSprite* grappling = nullptr;
    rt::Int grapplingWid = 10;
    rt::Float hookRadius = 15;
    rt::Float maxChainLength = 0;
    rt::Float oscil = 0;
    std::optional<rt::Float> tensionOverride;
    rt::Float ang = 0;
    bool isBack = true;     // resting at the hook point
    rt::Float dx = 0;       // pixels per frame
    rt::Float dy = 0;
    rt::Float wx = 0;       // the tip, level pixels
    rt::Float wy = 0;
    rt::Float lastWx = 0;
    rt::Float lastWy = 0;
    Entity* hooked = nullptr;
    tool::InventItem* item = nullptr;
    AttackData* atkData = nullptr;
    TargetGetter targetGetter;
    bool canRetract = false;
    rt::Float lastX = 0;
    rt::Float lastY = 0;
    rt::Float curve = 0;
    rt::Float cr = 0;
    rt::Array<libs::gfx::slib::HSprite*>* onions = new rt::Array<libs::gfx::slib::HSprite*>();
    rt::Fn<void()> onReachNothing = [] {};
    rt::Fn<void()> onRetractStart = [] {};
    rt::Fn<void(bool)> onRetractComplete = [](bool) {};
    rt::Fn<void(Entity*)> onHook = [](Entity*) {};

protected:
    HookChainTimeKeeper* construct(en::Mob* owner, rt::String linkGroup, rt::String hookGroup, TargetGetter targetGetter,
                                   std::optional<rt::Int> color, rt::Float maxChainLength);

private:
    // Lets go of the catch: a live one may move and be in walls again.
    void release();
    void carry();
    rt::Float sx() const;
    rt::Float sy() const;
};

}  // namespace tool
