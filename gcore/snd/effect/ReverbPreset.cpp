#include "gcore/snd/effect/ReverbPreset.h"

#include <AL/efx-presets.h>

#include <charconv>
#include <cmath>

namespace gcore::snd::effect {

namespace {

// The published values are floats written with four decimals: read them back as the decimals
// they were written as, not as the nearest float.
rt::Float decimal(float f) {
    char text[32];
    auto r = std::to_chars(text, text + sizeof text, f);
    rt::Float d = 0;
    std::from_chars(text, r.ptr, d);
    return d;
}

// A linear gain as millibels, to the nearest whole number; silence is the scale's floor.
rt::Float millibels(float gain) {
    if (gain <= 0) return -10000;
    return std::round(2000 * std::log10(decimal(gain)));
}

rt::Float percent(float v) { return std::round(decimal(v) * 100 * 1e6) / 1e6; }

ReverbPreset fromEfx(const EFXEAXREVERBPROPERTIES& p) {
    ReverbPreset r;
    r.room = millibels(p.flGain);
    r.roomHF = millibels(p.flGainHF);
    r.roomRolloffFactor = decimal(p.flRoomRolloffFactor);
    r.decayTime = decimal(p.flDecayTime);
    r.decayHFRatio = decimal(p.flDecayHFRatio);
    r.reflections = millibels(p.flReflectionsGain);
    r.reflectionsDelay = decimal(p.flReflectionsDelay);
    r.reverb = millibels(p.flLateReverbGain);
    r.reverbDelay = decimal(p.flLateReverbDelay);
    r.diffusion = percent(p.flDiffusion);
    r.density = percent(p.flDensity);
    r.hfReference = decimal(p.flHFReference);
    return r;
}

// The environment presets of the interactive 3D audio guidelines (GENERIC to UNDERWATER) were
// tuned at full density; the extension's versions of them derive a density from the room's
// size instead. Their other values agree.
ReverbPreset environment(ReverbPreset r) {
    r.density = 100;
    return r;
}

#define VV_PRESET(name) fromEfx(EFXEAXREVERBPROPERTIES EFX_REVERB_PRESET_##name)
#define VV_ENVIRONMENT(name) environment(VV_PRESET(name))

}  // namespace

const ReverbPreset ReverbPreset::DEFAULT = VV_ENVIRONMENT(GENERIC);
const ReverbPreset ReverbPreset::GENERIC = VV_ENVIRONMENT(GENERIC);
const ReverbPreset ReverbPreset::PADDEDCELL = VV_ENVIRONMENT(PADDEDCELL);
const ReverbPreset ReverbPreset::ROOM = VV_ENVIRONMENT(ROOM);
const ReverbPreset ReverbPreset::BATHROOM = VV_ENVIRONMENT(BATHROOM);
const ReverbPreset ReverbPreset::LIVINGROOM = VV_ENVIRONMENT(LIVINGROOM);
const ReverbPreset ReverbPreset::STONEROOM = VV_ENVIRONMENT(STONEROOM);
const ReverbPreset ReverbPreset::AUDITORIUM = VV_ENVIRONMENT(AUDITORIUM);
const ReverbPreset ReverbPreset::CONCERTHALL = VV_ENVIRONMENT(CONCERTHALL);
const ReverbPreset ReverbPreset::CAVE = VV_ENVIRONMENT(CAVE);
const ReverbPreset ReverbPreset::ARENA = VV_ENVIRONMENT(ARENA);
const ReverbPreset ReverbPreset::HANGAR = VV_ENVIRONMENT(HANGAR);
const ReverbPreset ReverbPreset::CARPETEDHALLWAY = VV_ENVIRONMENT(CARPETEDHALLWAY);
const ReverbPreset ReverbPreset::HALLWAY = VV_ENVIRONMENT(HALLWAY);
const ReverbPreset ReverbPreset::STONECORRIDOR = VV_ENVIRONMENT(STONECORRIDOR);
const ReverbPreset ReverbPreset::ALLEY = VV_ENVIRONMENT(ALLEY);
const ReverbPreset ReverbPreset::FOREST = VV_ENVIRONMENT(FOREST);
const ReverbPreset ReverbPreset::CITY = VV_ENVIRONMENT(CITY);
const ReverbPreset ReverbPreset::MOUNTAINS = VV_ENVIRONMENT(MOUNTAINS);
const ReverbPreset ReverbPreset::QUARRY = VV_ENVIRONMENT(QUARRY);
const ReverbPreset ReverbPreset::PLAIN = VV_ENVIRONMENT(PLAIN);
const ReverbPreset ReverbPreset::PARKINGLOT = VV_ENVIRONMENT(PARKINGLOT);
const ReverbPreset ReverbPreset::SEWERPIPE = VV_ENVIRONMENT(SEWERPIPE);
const ReverbPreset ReverbPreset::UNDERWATER = VV_ENVIRONMENT(UNDERWATER);
const ReverbPreset ReverbPreset::DRUGGED = VV_PRESET(DRUGGED);
const ReverbPreset ReverbPreset::DIZZY = VV_PRESET(DIZZY);
const ReverbPreset ReverbPreset::PSYCHOTIC = VV_PRESET(PSYCHOTIC);
const ReverbPreset ReverbPreset::CASTLE_SMALLROOM = VV_PRESET(CASTLE_SMALLROOM);
const ReverbPreset ReverbPreset::CASTLE_SHORTPASSAGE = VV_PRESET(CASTLE_SHORTPASSAGE);
const ReverbPreset ReverbPreset::CASTLE_MEDIUMROOM = VV_PRESET(CASTLE_MEDIUMROOM);
const ReverbPreset ReverbPreset::CASTLE_LARGEROOM = VV_PRESET(CASTLE_LARGEROOM);
const ReverbPreset ReverbPreset::CASTLE_LONGPASSAGE = VV_PRESET(CASTLE_LONGPASSAGE);
const ReverbPreset ReverbPreset::CASTLE_HALL = VV_PRESET(CASTLE_HALL);
const ReverbPreset ReverbPreset::CASTLE_CUPBOARD = VV_PRESET(CASTLE_CUPBOARD);
const ReverbPreset ReverbPreset::CASTLE_COURTYARD = VV_PRESET(CASTLE_COURTYARD);
const ReverbPreset ReverbPreset::CASTLE_ALCOVE = VV_PRESET(CASTLE_ALCOVE);
const ReverbPreset ReverbPreset::FACTORY_SMALLROOM = VV_PRESET(FACTORY_SMALLROOM);
const ReverbPreset ReverbPreset::FACTORY_SHORTPASSAGE = VV_PRESET(FACTORY_SHORTPASSAGE);
const ReverbPreset ReverbPreset::FACTORY_MEDIUMROOM = VV_PRESET(FACTORY_MEDIUMROOM);
const ReverbPreset ReverbPreset::FACTORY_LARGEROOM = VV_PRESET(FACTORY_LARGEROOM);
const ReverbPreset ReverbPreset::FACTORY_LONGPASSAGE = VV_PRESET(FACTORY_LONGPASSAGE);
const ReverbPreset ReverbPreset::FACTORY_HALL = VV_PRESET(FACTORY_HALL);
const ReverbPreset ReverbPreset::FACTORY_CUPBOARD = VV_PRESET(FACTORY_CUPBOARD);
const ReverbPreset ReverbPreset::FACTORY_COURTYARD = VV_PRESET(FACTORY_COURTYARD);
const ReverbPreset ReverbPreset::FACTORY_ALCOVE = VV_PRESET(FACTORY_ALCOVE);
const ReverbPreset ReverbPreset::ICEPALACE_SMALLROOM = VV_PRESET(ICEPALACE_SMALLROOM);
const ReverbPreset ReverbPreset::ICEPALACE_SHORTPASSAGE = VV_PRESET(ICEPALACE_SHORTPASSAGE);
const ReverbPreset ReverbPreset::ICEPALACE_MEDIUMROOM = VV_PRESET(ICEPALACE_MEDIUMROOM);
const ReverbPreset ReverbPreset::ICEPALACE_LARGEROOM = VV_PRESET(ICEPALACE_LARGEROOM);
const ReverbPreset ReverbPreset::ICEPALACE_LONGPASSAGE = VV_PRESET(ICEPALACE_LONGPASSAGE);
const ReverbPreset ReverbPreset::ICEPALACE_HALL = VV_PRESET(ICEPALACE_HALL);
const ReverbPreset ReverbPreset::ICEPALACE_CUPBOARD = VV_PRESET(ICEPALACE_CUPBOARD);
const ReverbPreset ReverbPreset::ICEPALACE_COURTYARD = VV_PRESET(ICEPALACE_COURTYARD);
const ReverbPreset ReverbPreset::ICEPALACE_ALCOVE = VV_PRESET(ICEPALACE_ALCOVE);
const ReverbPreset ReverbPreset::SPACESTATION_SMALLROOM = VV_PRESET(SPACESTATION_SMALLROOM);
const ReverbPreset ReverbPreset::SPACESTATION_SHORTPASSAGE = VV_PRESET(SPACESTATION_SHORTPASSAGE);
const ReverbPreset ReverbPreset::SPACESTATION_MEDIUMROOM = VV_PRESET(SPACESTATION_MEDIUMROOM);
const ReverbPreset ReverbPreset::SPACESTATION_LARGEROOM = VV_PRESET(SPACESTATION_LARGEROOM);
const ReverbPreset ReverbPreset::SPACESTATION_LONGPASSAGE = VV_PRESET(SPACESTATION_LONGPASSAGE);
const ReverbPreset ReverbPreset::SPACESTATION_HALL = VV_PRESET(SPACESTATION_HALL);
const ReverbPreset ReverbPreset::SPACESTATION_CUPBOARD = VV_PRESET(SPACESTATION_CUPBOARD);
const ReverbPreset ReverbPreset::SPACESTATION_ALCOVE = VV_PRESET(SPACESTATION_ALCOVE);
const ReverbPreset ReverbPreset::WOODEN_SMALLROOM = VV_PRESET(WOODEN_SMALLROOM);
const ReverbPreset ReverbPreset::WOODEN_SHORTPASSAGE = VV_PRESET(WOODEN_SHORTPASSAGE);
const ReverbPreset ReverbPreset::WOODEN_MEDIUMROOM = VV_PRESET(WOODEN_MEDIUMROOM);
const ReverbPreset ReverbPreset::WOODEN_LARGEROOM = VV_PRESET(WOODEN_LARGEROOM);
const ReverbPreset ReverbPreset::WOODEN_LONGPASSAGE = VV_PRESET(WOODEN_LONGPASSAGE);
const ReverbPreset ReverbPreset::WOODEN_HALL = VV_PRESET(WOODEN_HALL);
const ReverbPreset ReverbPreset::WOODEN_CUPBOARD = VV_PRESET(WOODEN_CUPBOARD);
const ReverbPreset ReverbPreset::WOODEN_COURTYARD = VV_PRESET(WOODEN_COURTYARD);
const ReverbPreset ReverbPreset::WOODEN_ALCOVE = VV_PRESET(WOODEN_ALCOVE);
const ReverbPreset ReverbPreset::SPORT_EMPTYSTADIUM = VV_PRESET(SPORT_EMPTYSTADIUM);
const ReverbPreset ReverbPreset::SPORT_SQUASHCOURT = VV_PRESET(SPORT_SQUASHCOURT);
const ReverbPreset ReverbPreset::SPORT_SMALLSWIMMINGPOOL = VV_PRESET(SPORT_SMALLSWIMMINGPOOL);
const ReverbPreset ReverbPreset::SPORT_LARGESWIMMINGPOOL = VV_PRESET(SPORT_LARGESWIMMINGPOOL);
const ReverbPreset ReverbPreset::SPORT_GYMNASIUM = VV_PRESET(SPORT_GYMNASIUM);
const ReverbPreset ReverbPreset::SPORT_FULLSTADIUM = VV_PRESET(SPORT_FULLSTADIUM);
const ReverbPreset ReverbPreset::SPORT_STADIUMTANNOY = VV_PRESET(SPORT_STADIUMTANNOY);
const ReverbPreset ReverbPreset::PREFAB_WORKSHOP = VV_PRESET(PREFAB_WORKSHOP);
const ReverbPreset ReverbPreset::PREFAB_SCHOOLROOM = VV_PRESET(PREFAB_SCHOOLROOM);
const ReverbPreset ReverbPreset::PREFAB_PRACTISEROOM = VV_PRESET(PREFAB_PRACTISEROOM);
const ReverbPreset ReverbPreset::PREFAB_OUTHOUSE = VV_PRESET(PREFAB_OUTHOUSE);
const ReverbPreset ReverbPreset::PREFAB_CARAVAN = VV_PRESET(PREFAB_CARAVAN);
const ReverbPreset ReverbPreset::DOME_TOMB = VV_PRESET(DOME_TOMB);
const ReverbPreset ReverbPreset::PIPE_SMALL = VV_PRESET(PIPE_SMALL);
const ReverbPreset ReverbPreset::DOME_SAINTPAULS = VV_PRESET(DOME_SAINTPAULS);
const ReverbPreset ReverbPreset::PIPE_LONGTHIN = VV_PRESET(PIPE_LONGTHIN);
const ReverbPreset ReverbPreset::PIPE_LARGE = VV_PRESET(PIPE_LARGE);
const ReverbPreset ReverbPreset::PIPE_RESONANT = VV_PRESET(PIPE_RESONANT);
const ReverbPreset ReverbPreset::OUTDOORS_BACKYARD = VV_PRESET(OUTDOORS_BACKYARD);
const ReverbPreset ReverbPreset::OUTDOORS_ROLLINGPLAINS = VV_PRESET(OUTDOORS_ROLLINGPLAINS);
const ReverbPreset ReverbPreset::OUTDOORS_DEEPCANYON = VV_PRESET(OUTDOORS_DEEPCANYON);
const ReverbPreset ReverbPreset::OUTDOORS_CREEK = VV_PRESET(OUTDOORS_CREEK);
const ReverbPreset ReverbPreset::OUTDOORS_VALLEY = VV_PRESET(OUTDOORS_VALLEY);
const ReverbPreset ReverbPreset::MOOD_HEAVEN = VV_PRESET(MOOD_HEAVEN);
const ReverbPreset ReverbPreset::MOOD_HELL = VV_PRESET(MOOD_HELL);
const ReverbPreset ReverbPreset::MOOD_MEMORY = VV_PRESET(MOOD_MEMORY);
const ReverbPreset ReverbPreset::DRIVING_COMMENTATOR = VV_PRESET(DRIVING_COMMENTATOR);
const ReverbPreset ReverbPreset::DRIVING_PITGARAGE = VV_PRESET(DRIVING_PITGARAGE);
const ReverbPreset ReverbPreset::DRIVING_INCAR_RACER = VV_PRESET(DRIVING_INCAR_RACER);
const ReverbPreset ReverbPreset::DRIVING_INCAR_SPORTS = VV_PRESET(DRIVING_INCAR_SPORTS);
const ReverbPreset ReverbPreset::DRIVING_INCAR_LUXURY = VV_PRESET(DRIVING_INCAR_LUXURY);
const ReverbPreset ReverbPreset::DRIVING_FULLGRANDSTAND = VV_PRESET(DRIVING_FULLGRANDSTAND);
const ReverbPreset ReverbPreset::DRIVING_EMPTYGRANDSTAND = VV_PRESET(DRIVING_EMPTYGRANDSTAND);
const ReverbPreset ReverbPreset::DRIVING_TUNNEL = VV_PRESET(DRIVING_TUNNEL);
const ReverbPreset ReverbPreset::CITY_STREETS = VV_PRESET(CITY_STREETS);
const ReverbPreset ReverbPreset::CITY_SUBWAY = VV_PRESET(CITY_SUBWAY);
const ReverbPreset ReverbPreset::CITY_MUSEUM = VV_PRESET(CITY_MUSEUM);
const ReverbPreset ReverbPreset::CITY_LIBRARY = VV_PRESET(CITY_LIBRARY);
const ReverbPreset ReverbPreset::CITY_UNDERPASS = VV_PRESET(CITY_UNDERPASS);
const ReverbPreset ReverbPreset::CITY_ABANDONED = VV_PRESET(CITY_ABANDONED);
const ReverbPreset ReverbPreset::DUSTYROOM = VV_PRESET(DUSTYROOM);
const ReverbPreset ReverbPreset::CHAPEL = VV_PRESET(CHAPEL);
const ReverbPreset ReverbPreset::SMALLWATERROOM = VV_PRESET(SMALLWATERROOM);

namespace {

struct Named {
    const char16_t* name;
    const ReverbPreset* preset;
};

const Named NAMED[ReverbPreset::COUNT] = {
    {u"DEFAULT", &ReverbPreset::DEFAULT},
    {u"GENERIC", &ReverbPreset::GENERIC},
    {u"PADDEDCELL", &ReverbPreset::PADDEDCELL},
    {u"ROOM", &ReverbPreset::ROOM},
    {u"BATHROOM", &ReverbPreset::BATHROOM},
    {u"LIVINGROOM", &ReverbPreset::LIVINGROOM},
    {u"STONEROOM", &ReverbPreset::STONEROOM},
    {u"AUDITORIUM", &ReverbPreset::AUDITORIUM},
    {u"CONCERTHALL", &ReverbPreset::CONCERTHALL},
    {u"CAVE", &ReverbPreset::CAVE},
    {u"ARENA", &ReverbPreset::ARENA},
    {u"HANGAR", &ReverbPreset::HANGAR},
    {u"CARPETEDHALLWAY", &ReverbPreset::CARPETEDHALLWAY},
    {u"HALLWAY", &ReverbPreset::HALLWAY},
    {u"STONECORRIDOR", &ReverbPreset::STONECORRIDOR},
    {u"ALLEY", &ReverbPreset::ALLEY},
    {u"FOREST", &ReverbPreset::FOREST},
    {u"CITY", &ReverbPreset::CITY},
    {u"MOUNTAINS", &ReverbPreset::MOUNTAINS},
    {u"QUARRY", &ReverbPreset::QUARRY},
    {u"PLAIN", &ReverbPreset::PLAIN},
    {u"PARKINGLOT", &ReverbPreset::PARKINGLOT},
    {u"SEWERPIPE", &ReverbPreset::SEWERPIPE},
    {u"UNDERWATER", &ReverbPreset::UNDERWATER},
    {u"DRUGGED", &ReverbPreset::DRUGGED},
    {u"DIZZY", &ReverbPreset::DIZZY},
    {u"PSYCHOTIC", &ReverbPreset::PSYCHOTIC},
    {u"CASTLE_SMALLROOM", &ReverbPreset::CASTLE_SMALLROOM},
    {u"CASTLE_SHORTPASSAGE", &ReverbPreset::CASTLE_SHORTPASSAGE},
    {u"CASTLE_MEDIUMROOM", &ReverbPreset::CASTLE_MEDIUMROOM},
    {u"CASTLE_LARGEROOM", &ReverbPreset::CASTLE_LARGEROOM},
    {u"CASTLE_LONGPASSAGE", &ReverbPreset::CASTLE_LONGPASSAGE},
    {u"CASTLE_HALL", &ReverbPreset::CASTLE_HALL},
    {u"CASTLE_CUPBOARD", &ReverbPreset::CASTLE_CUPBOARD},
    {u"CASTLE_COURTYARD", &ReverbPreset::CASTLE_COURTYARD},
    {u"CASTLE_ALCOVE", &ReverbPreset::CASTLE_ALCOVE},
    {u"FACTORY_SMALLROOM", &ReverbPreset::FACTORY_SMALLROOM},
    {u"FACTORY_SHORTPASSAGE", &ReverbPreset::FACTORY_SHORTPASSAGE},
    {u"FACTORY_MEDIUMROOM", &ReverbPreset::FACTORY_MEDIUMROOM},
    {u"FACTORY_LARGEROOM", &ReverbPreset::FACTORY_LARGEROOM},
    {u"FACTORY_LONGPASSAGE", &ReverbPreset::FACTORY_LONGPASSAGE},
    {u"FACTORY_HALL", &ReverbPreset::FACTORY_HALL},
    {u"FACTORY_CUPBOARD", &ReverbPreset::FACTORY_CUPBOARD},
    {u"FACTORY_COURTYARD", &ReverbPreset::FACTORY_COURTYARD},
    {u"FACTORY_ALCOVE", &ReverbPreset::FACTORY_ALCOVE},
    {u"ICEPALACE_SMALLROOM", &ReverbPreset::ICEPALACE_SMALLROOM},
    {u"ICEPALACE_SHORTPASSAGE", &ReverbPreset::ICEPALACE_SHORTPASSAGE},
    {u"ICEPALACE_MEDIUMROOM", &ReverbPreset::ICEPALACE_MEDIUMROOM},
    {u"ICEPALACE_LARGEROOM", &ReverbPreset::ICEPALACE_LARGEROOM},
    {u"ICEPALACE_LONGPASSAGE", &ReverbPreset::ICEPALACE_LONGPASSAGE},
    {u"ICEPALACE_HALL", &ReverbPreset::ICEPALACE_HALL},
    {u"ICEPALACE_CUPBOARD", &ReverbPreset::ICEPALACE_CUPBOARD},
    {u"ICEPALACE_COURTYARD", &ReverbPreset::ICEPALACE_COURTYARD},
    {u"ICEPALACE_ALCOVE", &ReverbPreset::ICEPALACE_ALCOVE},
    {u"SPACESTATION_SMALLROOM", &ReverbPreset::SPACESTATION_SMALLROOM},
    {u"SPACESTATION_SHORTPASSAGE", &ReverbPreset::SPACESTATION_SHORTPASSAGE},
    {u"SPACESTATION_MEDIUMROOM", &ReverbPreset::SPACESTATION_MEDIUMROOM},
    {u"SPACESTATION_LARGEROOM", &ReverbPreset::SPACESTATION_LARGEROOM},
    {u"SPACESTATION_LONGPASSAGE", &ReverbPreset::SPACESTATION_LONGPASSAGE},
    {u"SPACESTATION_HALL", &ReverbPreset::SPACESTATION_HALL},
    {u"SPACESTATION_CUPBOARD", &ReverbPreset::SPACESTATION_CUPBOARD},
    {u"SPACESTATION_ALCOVE", &ReverbPreset::SPACESTATION_ALCOVE},
    {u"WOODEN_SMALLROOM", &ReverbPreset::WOODEN_SMALLROOM},
    {u"WOODEN_SHORTPASSAGE", &ReverbPreset::WOODEN_SHORTPASSAGE},
    {u"WOODEN_MEDIUMROOM", &ReverbPreset::WOODEN_MEDIUMROOM},
    {u"WOODEN_LARGEROOM", &ReverbPreset::WOODEN_LARGEROOM},
    {u"WOODEN_LONGPASSAGE", &ReverbPreset::WOODEN_LONGPASSAGE},
    {u"WOODEN_HALL", &ReverbPreset::WOODEN_HALL},
    {u"WOODEN_CUPBOARD", &ReverbPreset::WOODEN_CUPBOARD},
    {u"WOODEN_COURTYARD", &ReverbPreset::WOODEN_COURTYARD},
    {u"WOODEN_ALCOVE", &ReverbPreset::WOODEN_ALCOVE},
    {u"SPORT_EMPTYSTADIUM", &ReverbPreset::SPORT_EMPTYSTADIUM},
    {u"SPORT_SQUASHCOURT", &ReverbPreset::SPORT_SQUASHCOURT},
    {u"SPORT_SMALLSWIMMINGPOOL", &ReverbPreset::SPORT_SMALLSWIMMINGPOOL},
    {u"SPORT_LARGESWIMMINGPOOL", &ReverbPreset::SPORT_LARGESWIMMINGPOOL},
    {u"SPORT_GYMNASIUM", &ReverbPreset::SPORT_GYMNASIUM},
    {u"SPORT_FULLSTADIUM", &ReverbPreset::SPORT_FULLSTADIUM},
    {u"SPORT_STADIUMTANNOY", &ReverbPreset::SPORT_STADIUMTANNOY},
    {u"PREFAB_WORKSHOP", &ReverbPreset::PREFAB_WORKSHOP},
    {u"PREFAB_SCHOOLROOM", &ReverbPreset::PREFAB_SCHOOLROOM},
    {u"PREFAB_PRACTISEROOM", &ReverbPreset::PREFAB_PRACTISEROOM},
    {u"PREFAB_OUTHOUSE", &ReverbPreset::PREFAB_OUTHOUSE},
    {u"PREFAB_CARAVAN", &ReverbPreset::PREFAB_CARAVAN},
    {u"DOME_TOMB", &ReverbPreset::DOME_TOMB},
    {u"PIPE_SMALL", &ReverbPreset::PIPE_SMALL},
    {u"DOME_SAINTPAULS", &ReverbPreset::DOME_SAINTPAULS},
    {u"PIPE_LONGTHIN", &ReverbPreset::PIPE_LONGTHIN},
    {u"PIPE_LARGE", &ReverbPreset::PIPE_LARGE},
    {u"PIPE_RESONANT", &ReverbPreset::PIPE_RESONANT},
    {u"OUTDOORS_BACKYARD", &ReverbPreset::OUTDOORS_BACKYARD},
    {u"OUTDOORS_ROLLINGPLAINS", &ReverbPreset::OUTDOORS_ROLLINGPLAINS},
    {u"OUTDOORS_DEEPCANYON", &ReverbPreset::OUTDOORS_DEEPCANYON},
    {u"OUTDOORS_CREEK", &ReverbPreset::OUTDOORS_CREEK},
    {u"OUTDOORS_VALLEY", &ReverbPreset::OUTDOORS_VALLEY},
    {u"MOOD_HEAVEN", &ReverbPreset::MOOD_HEAVEN},
    {u"MOOD_HELL", &ReverbPreset::MOOD_HELL},
    {u"MOOD_MEMORY", &ReverbPreset::MOOD_MEMORY},
    {u"DRIVING_COMMENTATOR", &ReverbPreset::DRIVING_COMMENTATOR},
    {u"DRIVING_PITGARAGE", &ReverbPreset::DRIVING_PITGARAGE},
    {u"DRIVING_INCAR_RACER", &ReverbPreset::DRIVING_INCAR_RACER},
    {u"DRIVING_INCAR_SPORTS", &ReverbPreset::DRIVING_INCAR_SPORTS},
    {u"DRIVING_INCAR_LUXURY", &ReverbPreset::DRIVING_INCAR_LUXURY},
    {u"DRIVING_FULLGRANDSTAND", &ReverbPreset::DRIVING_FULLGRANDSTAND},
    {u"DRIVING_EMPTYGRANDSTAND", &ReverbPreset::DRIVING_EMPTYGRANDSTAND},
    {u"DRIVING_TUNNEL", &ReverbPreset::DRIVING_TUNNEL},
    {u"CITY_STREETS", &ReverbPreset::CITY_STREETS},
    {u"CITY_SUBWAY", &ReverbPreset::CITY_SUBWAY},
    {u"CITY_MUSEUM", &ReverbPreset::CITY_MUSEUM},
    {u"CITY_LIBRARY", &ReverbPreset::CITY_LIBRARY},
    {u"CITY_UNDERPASS", &ReverbPreset::CITY_UNDERPASS},
    {u"CITY_ABANDONED", &ReverbPreset::CITY_ABANDONED},
    {u"DUSTYROOM", &ReverbPreset::DUSTYROOM},
    {u"CHAPEL", &ReverbPreset::CHAPEL},
    {u"SMALLWATERROOM", &ReverbPreset::SMALLWATERROOM},
};

}  // namespace

const ReverbPreset* ReverbPreset::all(int index) {
    return index >= 0 && index < COUNT ? NAMED[index].preset : nullptr;
}

rt::String ReverbPreset::nameOf(int index) {
    return index >= 0 && index < COUNT ? rt::String::fromUnits(NAMED[index].name) : rt::String();
}

}  // namespace gcore::snd::effect
