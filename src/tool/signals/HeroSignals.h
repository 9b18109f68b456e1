#pragma once
// What the hero announces to the code that follows it (skills, weapons, powers, traps). A new set
// is made at each initialisation of the hero, so listeners subscribe after the hero's latest init;
// nothing here is saved.
#include "libs/signals/Signal.h"
#include "libs/signals/Signal1.h"
#include "libs/signals/Signal2.h"
#include "rt/Dyn.h"
#include "rt/Object.h"

class AttackData;
class Entity;

namespace tool::signals {

class HeroSignals : public rt::Object {
public:
    using S0 = libs::signals::Signal;
    template <class T>
    using S1 = libs::signals::Signal1<T>;
    template <class A, class B>
    using S2 = libs::signals::Signal2<A, B>;

    S0* startHoldPullSignal = new S0();
    S1<rt::Int>* startClimbingSignal = new S1<rt::Int>();
    S0* stopClimbingSignal = new S0();
    S0* touchGroundSignal = new S0();
    S1<double>* landSignal = new S1<double>();  // the fall height
    S2<AttackData*, rt::Dyn>* attackDealtSignal = new S2<AttackData*, rt::Dyn>();
    S1<AttackData*>* attackReceivedSignal = new S1<AttackData*>();
    S1<AttackData*>* attackMissedSignal = new S1<AttackData*>();
    S1<AttackData*>* damagedSignal = new S1<AttackData*>();
    S1<Entity*>* touchSignal = new S1<Entity*>();
    S0* fullHealSignal = new S0();
    S1<rt::Dyn>* perfectParrySignal = new S1<rt::Dyn>();
    S0* weaponButtonPressedSignal = new S0();
    // The back-slot weapon and the entity it hit.
    S2<rt::Object*, Entity*>* backpackWeaponHitSignal = new S2<rt::Object*, Entity*>();
    S0* cleanSignal = new S0();
    S1<rt::Int>* moneyGainedSignal = new S1<rt::Int>();
    // A value of the active-skills manager, then the slot index.
    S2<rt::Dyn, rt::Int>* skillActivatedSignal = new S2<rt::Dyn, rt::Int>();
    S0* dodgeSignal = new S0();
    S0* diveCanceledSignal = new S0();
    S0* diveAttackLandSignal = new S0();
    S1<bool>* jumpSignal = new S1<bool>();  // true for a jump in the air
    S0* healSignal = new S0();
    S0* healFailedSignal = new S0();
    S0* throwHomunculusSignal = new S0();
};

}  // namespace tool::signals
