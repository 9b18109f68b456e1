#pragma once
// The shared four-way direction. The constructor order is the saved form and never changes.
#include "binser/EnumDecl.h"

VV_ENUM(Direction, u"Direction", Up, Down, Left, Right)
