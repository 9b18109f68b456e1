#pragma once
// A horizontal run of cells carrying given decoration flags, along which a biome display lays
// its floor decoration: the leftmost cell, the length and the OR of the cells' words.
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class DecoPlatform : public rt::Object {
public:
    DecoPlatform(rt::Int cx, rt::Int cy, rt::Int wid, rt::Int flags) : cx(cx), cy(cy), wid(wid), flags(flags) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Int wid = 0;
    rt::Int flags = 0;
};

}  // namespace level
