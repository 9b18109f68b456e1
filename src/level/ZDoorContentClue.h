#pragma once
// What a background door shows of what lies behind it. Saved by position.
#include "binser/EnumDecl.h"

namespace level {

VV_ENUM(ZDoorContentClue, u"level.ZDoorContentClue", CTreasure, CCursed, CShop, CKey, CExit, CTimedDoor)

}  // namespace level
