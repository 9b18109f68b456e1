#pragma once
// A power that stands for an equipped item with a permanent passive effect and an optional
// active use. It lasts practically forever (99,999 s) and follows the hero into sub-levels; it
// ends when the item is unequipped or its active use ends it (`kill`). The hero's active-skill
// manager asks it before every hit the hero takes (`onBeforeOwnerApplyAttackResult`).
#include "Power.h"

class AttackData;

class PassivePower : public Power {
    VV_SERIALIZABLE
public:
    PassivePower() = default;  // blank, as loading makes it

    // The power of a passive-power item, chosen by the item's id. An item that is not a
    // passive-power item, or whose id has no power class, is logged and gives null.
    static PassivePower* create(Entity* owner, tool::InventItem* item);

    bool shouldChangeLevelWithHero() override;

    // -- hooks, in slot order --
    // Called at the end of construction.
    virtual void init();
    // The item's active use; the base ends the power.
    virtual void doActive();
    // Ends the power at its next preUpdate. `fromActive`: the active use ends it (false: the
    // item was unequipped).
    virtual void kill(bool fromActive);
    // The hero changed level.
    virtual void onLevelChanged(pr::Level* level);
    virtual void doPassive();
    // Before a hit is applied to the owner; false refuses the hit.
    virtual bool onBeforeOwnerApplyAttackResult(AttackData* attack);

    template <class V>
    void visitFields(V& v);

protected:
    PassivePower* construct(Entity* owner, tool::InventItem* item);
};
