#pragma once
// The assisted mode: the helps the player switched on (continues, easier parries and traps, a
// revealed map, scaled damage and health, automatic healing) and the automatic touch mode.
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class AssistModeData : public rt::Object {
public:
    AssistModeData() = default;
    // The defaults, then the fields copied by name from a record (see clone).
    explicit AssistModeData(const rt::DynRecord* source);
    // Copies the thirteen fields by name from the record (another assisted mode written as a
    // record, for instance), converting each to the field's type; a field the record lacks keeps
    // its value, and one that cannot be converted throws.
    void clone(const rt::DynRecord* source);

    // The saved fields, in order, by name.
    template <class V>
    void visitFields(V& v) {
        v(u"enabled", enabled);
        v(u"continueEnabled", continueEnabled);
        v(u"gameContinue", gameContinue);
        v(u"easyParry", easyParry);
        v(u"easyTrap", easyTrap);
        v(u"revealMap", revealMap);
        v(u"trapDamage", trapDamage);
        v(u"enemyHealth", enemyHealth);
        v(u"enemyDamage", enemyDamage);
        v(u"autoHeal", autoHeal);
        v(u"modeAuto", modeAuto);
        v(u"pendingAutoHitConfirm", pendingAutoHitConfirm);
        v(u"autoBreakDoors", autoBreakDoors);
    }

    bool enabled = false;
    bool continueEnabled = false;
    rt::Int gameContinue = 0;
    bool easyParry = false;
    bool easyTrap = false;
    bool revealMap = false;
    rt::Float trapDamage = 1.0;
    rt::Float enemyHealth = 1.0;
    rt::Float enemyDamage = 1.0;
    bool autoHeal = false;
    bool modeAuto = false;
    bool pendingAutoHitConfirm = false;
    bool autoBreakDoors = false;
};
