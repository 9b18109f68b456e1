#pragma once
// A monster's blow in a circle in front of it: the charge animation and sound, the execution
// animation and release sound, an effect animation at the end of the charge, and a hit with the
// row's `power` on every opponent inside the circle.
#include "tool/MobAttack.h"

namespace tool::attack {

class Melee : public MobAttack {
public:
    static Melee* create(const rt::String& id, en::Mob* owner) { return (new Melee())->construct(id, owner); }
    // One circle of the row's `radius` touching the monster's front.
    void initWithInfo(rt::DynRecord* row) override;

    rt::String fxAnim = u"trackerAtkFx/fxTrackerAtk";  // none: no effect animation

protected:
    Melee* construct(const rt::String& id, en::Mob* owner);
};

}  // namespace tool::attack
