#pragma once
// A whole-number point (cells or pixels): sizes of sprite frames, grid positions of skills.
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class CPoint : public rt::Object {
public:
    CPoint(rt::Int cx, rt::Int cy) : cx(cx), cy(cy) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
};

}  // namespace tool
