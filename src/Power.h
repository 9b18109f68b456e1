#pragma once
// A timed effect that an entity carries: a buff, an aura, the effect of an active item. A power
// belongs to one owner and lives in the running level's list of powers, which drives it every
// frame (`preUpdate`, then `update` for its fixed steps, and `postUpdate` in the late update). It
// ends when its duration runs out, when its owner dies or is destroyed, or when it is destroyed
// explicitly; the level then disposes it in the same frame's late update. The concrete powers
// (package `pow`) derive from it and only override its hooks; each sets its duration with
// `setDurationS` (a power without one ends at its first `preUpdate`).
#include <cstdint>

#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
namespace pr {
class Level;
}
namespace tool {
class Cooldown;
class InventItem;
}  // namespace tool

class Power : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- life cycle --
    Power() = default;  // blank, as loading makes it: declared initial values only
    // The owner and its level must exist: the power joins that level's list.
    static Power* create(Entity* owner, tool::InventItem* item = nullptr) {
        return (new Power())->construct(owner, item);
    }

    // -- hooks, in slot order --
    // Whether the power follows the hero into another level.
    virtual bool shouldChangeLevelWithHero();
    // After loading: re-binds the timers' end callback and rebuilds their index.
    virtual void onReload();
    // The hero left `level`: a power that follows the hero moves to its owner's level.
    virtual void onHeroLevelChanged(pr::Level* level);
    // Once, when the power ends while its owner is alive and in a level.
    virtual void onEnd();
    // Sets the remaining duration; 0 or less removes it at once (the power then ends at its
    // next `preUpdate`, without an end call for "duration").
    virtual void setDurationS(rt::Float seconds);
    // Once, when the level removes the destroyed power from its list.
    virtual void onDispose();
    // A timer of `cd` ran out (also "duration").
    virtual void onCooldownEnd(const rt::String& key, rt::Int subIndex);
    virtual void preUpdate();
    // 30 steps a second.
    virtual void fixedUpdate();
    virtual void postUpdate();
    // Once, just before a power whose duration ran out is destroyed.
    virtual void onDurationEnd();

    // -- non-virtual --
    // `seconds` lengthened by the item's "ExtendedDuration" affix; needs `item`.
    rt::Float getModifiedDuration(rt::Float seconds);
    void destroy();
    // Runs the fixed steps that the level's frame time owes (one per 2 frames of 1/60 s).
    void update();
    rt::Float secToFrames(rt::Float s);
    rt::Float framesToSec(rt::Float f);

    template <class V>
    void visitFields(V& v);

    void unserializeInit() override;

    Entity* owner = nullptr;
    rt::Int tier = 1;               // the power level its effect scales with
    tool::Cooldown* cd = nullptr;   // the power's timers, 60 frames a second; holds "duration"
    bool destroyed = false;
    tool::InventItem* item = nullptr;  // the item that made the power, if any
    rt::Float accu = 0;             // frames of 1/60 s owed to the fixed step

protected:
    Power* construct(Entity* owner, tool::InventItem* item);
};
