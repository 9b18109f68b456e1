#pragma once
// A grappling chain thrown horizontally from an entity's shooting point in the direction it faces.
// It runs as a process under the game: unrolls over 0.2 s, stops on a wall or on an entity its
// tip touches (every touched entity receives the chain's attack), holds for a moment, rolls back
// in and drags the hooked entity along with its tip. It draws a row of links ending in a hook
// head and tells its owner what happened through callbacks. Phases live in the process's own
// cooldown table (extending, maintaining, and the once-per-throw callback marks).
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

#include <optional>

class AttackData;
class Entity;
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

class HookChain : public libs::Process {
public:
    using TargetGetter = rt::Fn<rt::Array<Entity*>*()>;

    // -- life cycle --
    // Throws "Unknown group <name>" for a link group missing from the game elements.
    static HookChain* create(Entity* owner, rt::String linkGroup, rt::String hookGroup, TargetGetter targetGetter,
                             rt::Float maxChainLength) {
        return (new HookChain())->construct(owner, linkGroup, hookGroup, targetGetter, maxChainLength);
    }
    // Throws the chain with this attack (tags 14 and 10 added) in the owner's facing.
    void launch(AttackData* atk);
    bool isExtending() const;
    bool isRetracting() const;
    // Tints every link and the hook head (0xRRGGBB).
    void colorize(rt::Int c);

    // -- per frame --
    void update() override;
    void postUpdate() override;
    void onDispose() override;

    // The tip, level pixels.
    rt::Float tipX() const;
    rt::Float tipY() const;
    // Whether a cell stops the tip: outside the map or solid.
    bool isSolidCell(rt::Int cx, rt::Int cy) const;

    g2d::Object* wrapper = nullptr;  // at the owner's shooting point; holds links and head
    Entity* owner = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* parts = new rt::Array<libs::gfx::slib::HSprite*>();
    libs::gfx::slib::HSprite* grappling = nullptr;
    rt::Int grapplingWid = 10;   // pixels at the end left to the hook head
    rt::Float hookRadius = 5;    // pixels added to a target's radius
    bool visible = true;
    bool audible = true;
    rt::Float maxChainLength = 0;
    rt::Float ratio = 0;         // current length / maxChainLength
    rt::Float oscil = 0;         // wobble strength of the links
    std::optional<rt::Float> tensionOverride;
    rt::Int dir = 1;
    Entity* hooked = nullptr;
    bool hookedSomeone = false;
    tool::InventItem* item = nullptr;  // the owner's; never read by the chain
    AttackData* atkData = nullptr;
    TargetGetter targetGetter;
    bool enableOnionTrail = false;
    rt::Array<libs::gfx::slib::HSprite*>* onions = new rt::Array<libs::gfx::slib::HSprite*>();
    rt::Fn<void()> onReachNothing = [] {};
    rt::Fn<void()> onReachWall = [] {};
    rt::Fn<void()> onRetractStart = [] {};
    rt::Fn<void(bool)> onRetractComplete = [](bool) {};
    rt::Fn<void(Entity*)> onHook = [](Entity*) {};
    rt::Fn<void(Entity*)> onBlockedBy = [](Entity*) {};

protected:
    HookChain* construct(Entity* owner, rt::String linkGroup, rt::String hookGroup, TargetGetter targetGetter,
                         rt::Float maxChainLength);

private:
    void touch(rt::Float prevTipX);
    void drag();
};

}  // namespace tool
