#pragma once
// The pages of the custom game screen. The main page lists the four others, which form a ring
// that the page actions walk around.
#include "rt/Types.h"

namespace ui {

enum class CGPage : rt::Int {
    CGMain,
    CGPresets,
    CGItems,
    CGDetails,
    CGBindings,
};

}  // namespace ui
