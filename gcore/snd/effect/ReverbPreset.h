#pragma once
// The twelve values of a reverb environment, in the units of the interactive 3D audio
// guidelines: gains in millibels, times in seconds, diffusion and density in percent, the
// high-frequency reference in hertz. The named presets are those published with the OpenAL
// effect extension (DEFAULT is GENERIC), in the published order.
#include "rt/String.h"

namespace gcore::snd::effect {

class ReverbPreset {
public:
    rt::Float room = 0;                // room gain, mB
    rt::Float roomHF = 0;              // high-frequency room gain, mB
    rt::Float roomRolloffFactor = 0;
    rt::Float decayTime = 0;           // s
    rt::Float decayHFRatio = 0;
    rt::Float reflections = 0;         // mB
    rt::Float reflectionsDelay = 0;    // s
    rt::Float reverb = 0;              // late reverberation gain, mB
    rt::Float reverbDelay = 0;         // s
    rt::Float diffusion = 0;           // %
    rt::Float density = 0;             // %
    rt::Float hfReference = 0;         // Hz

    static const ReverbPreset DEFAULT;
    static const ReverbPreset GENERIC;
    static const ReverbPreset PADDEDCELL;
    static const ReverbPreset ROOM;
    static const ReverbPreset BATHROOM;
    static const ReverbPreset LIVINGROOM;
    static const ReverbPreset STONEROOM;
    static const ReverbPreset AUDITORIUM;
    static const ReverbPreset CONCERTHALL;
    static const ReverbPreset CAVE;
    static const ReverbPreset ARENA;
    static const ReverbPreset HANGAR;
    static const ReverbPreset CARPETEDHALLWAY;
    static const ReverbPreset HALLWAY;
    static const ReverbPreset STONECORRIDOR;
    static const ReverbPreset ALLEY;
    static const ReverbPreset FOREST;
    static const ReverbPreset CITY;
    static const ReverbPreset MOUNTAINS;
    static const ReverbPreset QUARRY;
    static const ReverbPreset PLAIN;
    static const ReverbPreset PARKINGLOT;
    static const ReverbPreset SEWERPIPE;
    static const ReverbPreset UNDERWATER;
    static const ReverbPreset DRUGGED;
    static const ReverbPreset DIZZY;
    static const ReverbPreset PSYCHOTIC;
    static const ReverbPreset CASTLE_SMALLROOM;
    static const ReverbPreset CASTLE_SHORTPASSAGE;
    static const ReverbPreset CASTLE_MEDIUMROOM;
    static const ReverbPreset CASTLE_LARGEROOM;
    static const ReverbPreset CASTLE_LONGPASSAGE;
    static const ReverbPreset CASTLE_HALL;
    static const ReverbPreset CASTLE_CUPBOARD;
    static const ReverbPreset CASTLE_COURTYARD;
    static const ReverbPreset CASTLE_ALCOVE;
    static const ReverbPreset FACTORY_SMALLROOM;
    static const ReverbPreset FACTORY_SHORTPASSAGE;
    static const ReverbPreset FACTORY_MEDIUMROOM;
    static const ReverbPreset FACTORY_LARGEROOM;
    static const ReverbPreset FACTORY_LONGPASSAGE;
    static const ReverbPreset FACTORY_HALL;
    static const ReverbPreset FACTORY_CUPBOARD;
    static const ReverbPreset FACTORY_COURTYARD;
    static const ReverbPreset FACTORY_ALCOVE;
    static const ReverbPreset ICEPALACE_SMALLROOM;
    static const ReverbPreset ICEPALACE_SHORTPASSAGE;
    static const ReverbPreset ICEPALACE_MEDIUMROOM;
    static const ReverbPreset ICEPALACE_LARGEROOM;
    static const ReverbPreset ICEPALACE_LONGPASSAGE;
    static const ReverbPreset ICEPALACE_HALL;
    static const ReverbPreset ICEPALACE_CUPBOARD;
    static const ReverbPreset ICEPALACE_COURTYARD;
    static const ReverbPreset ICEPALACE_ALCOVE;
    static const ReverbPreset SPACESTATION_SMALLROOM;
    static const ReverbPreset SPACESTATION_SHORTPASSAGE;
    static const ReverbPreset SPACESTATION_MEDIUMROOM;
    static const ReverbPreset SPACESTATION_LARGEROOM;
    static const ReverbPreset SPACESTATION_LONGPASSAGE;
    static const ReverbPreset SPACESTATION_HALL;
    static const ReverbPreset SPACESTATION_CUPBOARD;
    static const ReverbPreset SPACESTATION_ALCOVE;
    static const ReverbPreset WOODEN_SMALLROOM;
    static const ReverbPreset WOODEN_SHORTPASSAGE;
    static const ReverbPreset WOODEN_MEDIUMROOM;
    static const ReverbPreset WOODEN_LARGEROOM;
    static const ReverbPreset WOODEN_LONGPASSAGE;
    static const ReverbPreset WOODEN_HALL;
    static const ReverbPreset WOODEN_CUPBOARD;
    static const ReverbPreset WOODEN_COURTYARD;
    static const ReverbPreset WOODEN_ALCOVE;
    static const ReverbPreset SPORT_EMPTYSTADIUM;
    static const ReverbPreset SPORT_SQUASHCOURT;
    static const ReverbPreset SPORT_SMALLSWIMMINGPOOL;
    static const ReverbPreset SPORT_LARGESWIMMINGPOOL;
    static const ReverbPreset SPORT_GYMNASIUM;
    static const ReverbPreset SPORT_FULLSTADIUM;
    static const ReverbPreset SPORT_STADIUMTANNOY;
    static const ReverbPreset PREFAB_WORKSHOP;
    static const ReverbPreset PREFAB_SCHOOLROOM;
    static const ReverbPreset PREFAB_PRACTISEROOM;
    static const ReverbPreset PREFAB_OUTHOUSE;
    static const ReverbPreset PREFAB_CARAVAN;
    static const ReverbPreset DOME_TOMB;
    static const ReverbPreset PIPE_SMALL;
    static const ReverbPreset DOME_SAINTPAULS;
    static const ReverbPreset PIPE_LONGTHIN;
    static const ReverbPreset PIPE_LARGE;
    static const ReverbPreset PIPE_RESONANT;
    static const ReverbPreset OUTDOORS_BACKYARD;
    static const ReverbPreset OUTDOORS_ROLLINGPLAINS;
    static const ReverbPreset OUTDOORS_DEEPCANYON;
    static const ReverbPreset OUTDOORS_CREEK;
    static const ReverbPreset OUTDOORS_VALLEY;
    static const ReverbPreset MOOD_HEAVEN;
    static const ReverbPreset MOOD_HELL;
    static const ReverbPreset MOOD_MEMORY;
    static const ReverbPreset DRIVING_COMMENTATOR;
    static const ReverbPreset DRIVING_PITGARAGE;
    static const ReverbPreset DRIVING_INCAR_RACER;
    static const ReverbPreset DRIVING_INCAR_SPORTS;
    static const ReverbPreset DRIVING_INCAR_LUXURY;
    static const ReverbPreset DRIVING_FULLGRANDSTAND;
    static const ReverbPreset DRIVING_EMPTYGRANDSTAND;
    static const ReverbPreset DRIVING_TUNNEL;
    static const ReverbPreset CITY_STREETS;
    static const ReverbPreset CITY_SUBWAY;
    static const ReverbPreset CITY_MUSEUM;
    static const ReverbPreset CITY_LIBRARY;
    static const ReverbPreset CITY_UNDERPASS;
    static const ReverbPreset CITY_ABANDONED;
    static const ReverbPreset DUSTYROOM;
    static const ReverbPreset CHAPEL;
    static const ReverbPreset SMALLWATERROOM;

    // Every named preset, DEFAULT first, in the order above.
    static constexpr int COUNT = 114;
    static const ReverbPreset* all(int index);
    static rt::String nameOf(int index);
};

}  // namespace gcore::snd::effect
