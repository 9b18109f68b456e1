#pragma once
// Flags level generation gives a room; bit n of a room's flags is the constructor of index n,
// so the order is the saved form and never changes.
#include "binser/EnumDecl.h"

namespace level {

VV_ENUM(RoomFlag, u"level.RoomFlag", LockedNeedKey, LockedNeedCard, TemplateFlip, Outside, InsideOut, Holes,
        ForceCollExtTop, ForceCollExtBottom, NoExitSizeCheck, DarkRoom, NoCritters, NoLoot)

}  // namespace level
