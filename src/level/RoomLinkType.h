#pragma once
// The kind of a room's passage: from its parent, to a child, or either. Saved by position.
#include "binser/EnumDecl.h"

namespace level {

VV_ENUM(RoomLinkType, u"level.RoomLinkType", Enter, Exit, EnterOrExit)

}  // namespace level
