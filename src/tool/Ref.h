#pragma once
// A number that several closures share and change (a counter kept by the hooks of one attack,
// say): each closure captures the box, not a copy of the value.
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class Ref : public rt::Object {
public:
    explicit Ref(rt::Float value = 0) : value(value) {}

    rt::Float value = 0;
};

}  // namespace tool
