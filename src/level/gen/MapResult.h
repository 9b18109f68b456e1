#pragma once
// The results of laying out a level plan: one record per map (the plan's main tree and every
// tree behind a background door), and one record per layout attempt of the whole plan.
#include "level/RoomNode.h"
#include "level/RoomRect.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level::gen {

// One map as the map generator left it.
class MapResult : public rt::Object {
public:
    bool valid = false;
    rt::Array<RoomNode*>* placed = nullptr;  // placement order
    RoomNode* root = nullptr;
    // -25000 per repeated use of an ordinary room template: the attempt with the highest sum wins.
    rt::Int score = 0;
    rt::Int tplRepeat = 0;
    RoomNode* lastError = nullptr;       // only when not valid
    rt::Array<RoomRect*>* rects = nullptr;  // only when not valid
};

// One layout attempt of a whole plan: the maps laid out so far and the roots still to lay out.
class LayoutAttempt : public rt::Object {
public:
    bool valid = false;
    rt::Int score = 0;
    rt::Array<RoomNode*>* stack = new rt::Array<RoomNode*>();
    rt::Array<MapResult*>* maps = new rt::Array<MapResult*>();
    rt::Int tplRepeat = 0;
};

}  // namespace level::gen
