#pragma once
// Flags of the player's profile, held as a bit word. Saved by constructor position: never
// reorder, only append.
#include "binser/EnumDecl.h"

VV_ENUM(UserFlag, u"UserFlag", CollectorMet, CollectorLeft)
