#pragma once
// The side through which a template door is crossed.
#include "binser/EnumDecl.h"

namespace level {

VV_ENUM(LinkDirection, u"level.LinkDirection", Up, Down, Right, Left)

}  // namespace level
