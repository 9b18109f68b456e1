#pragma once
// Which drawables of the lit layers a pass lets through: the passes draw the same subtree
// several times, each keeping only its share of it.
#include "rt/Types.h"

namespace light {

enum class BlendFilter : rt::Int {
    OnlyOpaque,  // unblended drawables outside backgrounds
    OnlyTransp,  // every blended drawable
    OnlyBg,      // unblended drawables inside a background
    All,
};

}  // namespace light
