#include "DynamicLoadAtlas.h"

rt::String dynamicLoadAtlasName(DynamicLoadAtlas id) {
    static const char16_t* const NAMES[] = {u"Lore",      u"Friends",     u"MamaTick", u"Queen",
                                            u"LevelFire", u"LevelWind",   u"LevelCandle", u"LevelGodRay",
                                            u"Rirad",     u"Death"};
    auto i = static_cast<int>(id);
    return rt::String::fromUnits(i >= 0 && i < 10 ? NAMES[i] : u"?");
}
