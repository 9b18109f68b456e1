#pragma once
// A cell of the quad tree of breakables.
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool::quadTree {

class QtPoint : public rt::Object {
public:
    QtPoint(rt::Int cx, rt::Int cy) : cx(cx), cy(cy) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
};

}  // namespace tool::quadTree
