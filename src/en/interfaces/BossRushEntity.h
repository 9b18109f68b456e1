#pragma once
// What every boss of a boss-rush level offers the boss-rush mode: its mob id, whether it still
// lives, and the changes it makes to itself in a hard run. Bosses register with the mode when
// they initialise and report their death to it.
#include "rt/String.h"

namespace en::interfaces {

class BossRushEntity {
public:
    virtual ~BossRushEntity() = default;
    virtual bool isAlive() = 0;
    virtual void applyBossRushModifier() = 0;

    rt::String type;  // the boss's mob id
};

}  // namespace en::interfaces
