#include "SfxPrioPreset.h"

void SfxPrioPreset::reset() {
    sfxActPriority = 0.5;
    sfxEnmPriority = 0.6;
    sfxEnvPriority = 0.3;
    sfxHeroPriority = 0.4;
    sfxInterPriority = 0.9;
    sfxNpcPriority = 0.8;
    sfxWeapPriority = 0.7;
}
