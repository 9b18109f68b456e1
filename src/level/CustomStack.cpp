#include "level/CustomStack.h"

level::CustomStack::CustomStack() {
    v = new rt::Array<rt::Int>();
    v->reserve(128);
    v->set(127, 0);  // makes the 128 entries exist, so pushes below 128 never grow the array
}
