#pragma once
// The level as its effects process sees it: the process the effects live under, the camera
// position the parallax behaviours follow, the biome row the water colours come from, and the
// collision grid the ground behaviours of particles test. The level fills one in when it creates
// its effects process.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Object;
}
namespace libs {
class Process;
}
namespace tool {
class OnionSkin;
}

class FxLevel : public rt::Object {
public:
    libs::Process* process = nullptr;  // the level process: parent of the effects process
    rt::Fn<rt::Float()> viewportX;     // the camera's position, level pixels
    rt::Fn<rt::Float()> viewportY;
    // The biome row of the level map (its "water" and "waterLight" colours); Null until the
    // level's display exists.
    rt::Fn<rt::Dyn()> biomeRow;
    // The view: its centre and size in level pixels (where off-screen announcements stay).
    rt::Fn<rt::Float()> viewRealX;
    rt::Fn<rt::Float()> viewRealY;
    rt::Fn<rt::Float()> viewWid;
    rt::Fn<rt::Float()> viewHei;
    // The level map's size in cells, and the collision word of a cell inside it (bit 0: solid).
    rt::Fn<rt::Int()> mapWid;
    rt::Fn<rt::Int()> mapHei;
    rt::Fn<rt::Int(rt::Int cx, rt::Int cy)> collisionAt;
    // The lit layer container of the level (children added at a depth) and the level's pool of
    // afterimages.
    g2d::Object* scroller = nullptr;
    rt::Array<tool::OnionSkin*>* onionSkins = nullptr;
};
