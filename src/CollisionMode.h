#pragma once
// Which of the level's collisions apply to an entity's movement: walls, ceilings, floors, one-way
// platforms and slopes. The constructor order is the saved form and never changes.
#include "binser/EnumDecl.h"

VV_ENUM(CollisionMode, u"CollisionMode", Normal, All, None, Ladder, Pully, WallGrab, IgnoreOneWay, IgnoreWalls)
