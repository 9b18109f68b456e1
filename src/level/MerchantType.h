#pragma once
// The kind of a shop. Saved by position.
#include "binser/EnumDecl.h"

namespace level {

VV_ENUM(MerchantType, u"level.MerchantType", Mini, Actives, Heals, Weapons, Talismans)

}  // namespace level
