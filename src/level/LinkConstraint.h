#pragma once
// Which sides of a room its link to the parent room may use. The map generator lays out the
// most constrained children first, by the number of directions each constraint allows.
#include "binser/EnumDecl.h"
#include "rt/Types.h"

namespace level {

VV_ENUM(LinkConstraint, u"level.LinkConstraint", All, NeverDown, NeverUp, NeverRight, NeverLeft, HorizontalOnly,
        VerticalOnly, HorizontalLevelDirOnly, RightOnly, LeftOnly, UpOnly, DownOnly)

// The number of link directions the constraint allows: 4 for All down to 1 for a single side.
inline rt::Int possibilities(LinkConstraint c) {
    switch (c) {
        case LinkConstraint::All: return 4;
        case LinkConstraint::NeverDown:
        case LinkConstraint::NeverUp:
        case LinkConstraint::NeverRight:
        case LinkConstraint::NeverLeft: return 3;
        case LinkConstraint::HorizontalOnly:
        case LinkConstraint::VerticalOnly: return 2;
        default: return 1;
    }
}

}  // namespace level
