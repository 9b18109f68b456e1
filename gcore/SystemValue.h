#pragma once
// Facts about the platform the program asks the system for.
#include "rt/Types.h"

namespace gcore {

// Constructor order is the index stored in bit sets and state words.
enum class SystemValue : rt::Int {
    IsTouch,
    IsWindowed,
    IsMobile,
};

}  // namespace gcore
