#include "gcore/snd/openal/ReverbDriver.h"

#include <cmath>

#include "gcore/snd/Source.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Reverb.h"
#include "gcore/snd/openal/SourceHandle.h"

namespace gcore::snd::openal {

namespace {

// The effect extension's entry points, inert on this platform.
void effectf(rt::Int, rt::Int, rt::Float) {}
void slotEffect(rt::Int, rt::Int) {}
void slotGain(rt::Int, rt::Float) {}
void deleteSlot(rt::Int) {}
void deleteEffect(rt::Int) {}

constexpr rt::Int PARAMETERS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

rt::Float linear(rt::Float millibels) { return std::pow(10.0, millibels / 2000); }

}  // namespace

ReverbDriver::ReverbDriver(Driver* driver) : driver(driver) { dryFilter = new gcore::snd::effect::LowPass(); }

rt::Float ReverbDriver::parameter(gcore::snd::effect::Reverb* r, rt::Int number) {
    switch (number) {
        case 1: return r->density / 100;
        case 2: return r->diffusion / 100;
        case 3: return linear(r->room);
        case 4: return linear(r->roomHF);
        case 5: return r->decayTime;
        case 6: return r->decayHFRatio;
        case 7: return linear(r->reflections);
        case 8: return r->reflectionsDelay;
        case 9: return linear(r->reverb);
        case 10: return r->reverbDelay;
        case 12: return r->roomRolloffFactor;
    }
    return 0;
}

void ReverbDriver::update(Effect* effect) {
    auto* r = dynamic_cast<gcore::snd::effect::Reverb*>(effect);
    if (!r) return;
    for (rt::Int n : PARAMETERS) effectf(inst, n, parameter(r, n));
    slotEffect(slot, inst);
    slotGain(slot, r->wetDryMix / 100);
    r->retainTime = r->decayTime + r->reflectionsDelay + r->reverbDelay;
}

void ReverbDriver::apply(Effect* effect, Source* source) {
    rt::Int send = source->handle->effectToAuxiliarySend->get(effect);
    (void)send;  // the send would route the source to the slot through the extension
}

void ReverbDriver::unbind(Effect* effect, Source* source) {
    SourceHandle* h = source->handle;
    rt::Int send = h->effectToAuxiliarySend->get(effect);
    h->effectToAuxiliarySend->remove(effect);
    h->freeAuxiliarySends->push(send);
}

void ReverbDriver::release(Effect*) {
    slotEffect(slot, 0);
    deleteSlot(slot);
    deleteEffect(inst);
}

}  // namespace gcore::snd::openal
