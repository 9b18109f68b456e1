#pragma once
// What channels and channel groups share: a volume with an optional timed fade, a mute flag, a
// priority for the ranking of heard channels, and effects. currentVolume is worked out each
// frame from these; a group's values act on every channel played in it.
#include "gcore/snd/Effect.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"

namespace gcore::snd {

class ChannelBase : public rt::Object {
public:
    // A volume change spread over time, by the clock.
    class Fade : public rt::Object {
    public:
        rt::Float start = 0;         // clock seconds
        rt::Float duration = 0;      // seconds
        rt::Float startVolume = 0;
        rt::Float targetVolume = 0;
        rt::Fn<void()> onEnd;        // called once, when the target is reached
    };

    // -- volume --
    // Sets the volume at once and cancels any fade.
    rt::Float set_volume(rt::Float v);
    // Moves the volume from its present value to `volume` over `time` seconds from now.
    void fadeTo(rt::Float volume, rt::Float time = 1, rt::Fn<void()> onEnd = nullptr);
    // Advances the fade to `now` and sets currentVolume.
    virtual void updateCurrentVolume(rt::Float now);

    // -- effects --
    // The first effect of class T, or nullptr.
    template <class T>
    T* getEffect() {
        for (Effect* e : *effects)
            if (T* typed = dynamic_cast<T*>(e)) return typed;
        return nullptr;
    }
    // "Can't add null effect"; "effect already added on this channel".
    Effect* addEffect(Effect* e);
    void removeEffect(Effect* e);

    rt::Float priority = 0;
    bool mute = false;
    rt::Array<Effect*>* effects = new rt::Array<Effect*>();
    rt::Array<Effect*>* bindedEffects = new rt::Array<Effect*>();  // bound to the channel's source
    rt::Float volume = 1;
    Fade* currentFade = nullptr;
    rt::Float currentVolume = 1;  // after fades, groups and effects
};

}  // namespace gcore::snd
