#pragma once
// Base of the sound effects attached to channels and channel groups (low-pass, pitch, reverb,
// spatialization). An effect acts through two volume hooks, which the manager folds into each
// channel's volume and audible estimate, and through its back-end driver while it is bound to
// sources. It counts the sources it is bound to; at zero it waits its retain time (a reverb's
// tail) before the driver releases it.
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::snd {

class EffectDriver;

class Effect : public rt::Object {
public:
    // Takes the driver the manager's back end gives for the kind; none without a back end.
    explicit Effect(const rt::String& kind);

    // -- volume hooks --
    // The volume as heard, for ranking and the virtual test; v unchanged in the base.
    virtual rt::Float applyAudibleVolumeModifier(rt::Float v);
    // A factor on the channel's volume; 1 in the base.
    virtual rt::Float getVolumeModifier();

    Effect* next = nullptr;        // link used while the manager gathers and sorts effects
    rt::Int refs = 0;              // sources the effect is bound to
    rt::Float retainTime = 0;      // seconds kept after the last source let it go
    rt::Float lastStamp = 0;       // clock when refs fell to 0
    EffectDriver* driver = nullptr;
    rt::Int priority = 0;          // higher is updated first
};

}  // namespace gcore::snd
