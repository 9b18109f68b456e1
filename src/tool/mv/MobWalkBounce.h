#pragma once
// A monster's walk that crosses longer distances by timed hops: near the waypoint it walks like
// any mob; farther, each step prepares for the skill row's delay, then hops `distance` cells
// toward the waypoint and plays the row's jump sound.
#include "rt/Dyn.h"
#include "rt/String.h"
#include "tool/mv/MobWalk.h"

namespace tool::mv {

class MobWalkBounce : public MobWalk {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V&) {}

    static MobWalkBounce* create(en::Mob* mob) { return (new MobWalkBounce())->construct(mob); }

    void updateWalk() override;
    void cancelJump() override;
    void relink(en::Mob* mob) override;

    rt::DynRecord* inf = nullptr;  // the mob's "walkBounce" skill row
    rt::String sfxJump;            // its sfxRelease sound

protected:
    MobWalkBounce* construct(en::Mob* mob);
    void readInfos();
};

}  // namespace tool::mv
