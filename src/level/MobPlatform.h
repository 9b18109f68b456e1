#pragma once
// A platform of a combat room with the monsters that population places on its patrol. Population
// builds these into a list of its own; the map's platforms are plain ones.
#include "level/Platform.h"

namespace level {

class MobGenInfos;
class Room;

class MobPlatform : public Platform {
public:
    MobPlatform(LevelMap* lMap, Room* room, rt::Int left, rt::Int walkY, rt::Int wid)
        : Platform(lMap, left, walkY, wid), room(room) {}

    Room* room = nullptr;
    rt::Array<MobGenInfos*>* mobs = new rt::Array<MobGenInfos*>();
};

}  // namespace level
