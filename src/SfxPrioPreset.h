#pragma once
// One preset of sound-effect priorities: where each effect category sits inside the band of
// effect priorities (0 bottom, 1 top), so that crowded moments drop the least important sounds.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class SfxPrioPreset : public rt::Object {
public:
    // Back to the seven defaults.
    void reset();

    // The saved fields, in order, by name.
    template <class V>
    void visitFields(V& v) {
        v(u"sfxActPriority", sfxActPriority);
        v(u"sfxEnmPriority", sfxEnmPriority);
        v(u"sfxEnvPriority", sfxEnvPriority);
        v(u"sfxHeroPriority", sfxHeroPriority);
        v(u"sfxInterPriority", sfxInterPriority);
        v(u"sfxNpcPriority", sfxNpcPriority);
        v(u"sfxWeapPriority", sfxWeapPriority);
    }

    rt::Float sfxActPriority = 0.5;
    rt::Float sfxEnmPriority = 0.6;
    rt::Float sfxEnvPriority = 0.3;
    rt::Float sfxHeroPriority = 0.4;
    rt::Float sfxInterPriority = 0.9;
    rt::Float sfxNpcPriority = 0.8;
    rt::Float sfxWeapPriority = 0.7;
};
