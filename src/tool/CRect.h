#pragma once
// A rectangle of cells: its top-left cell and its size in cells.
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class CRect : public rt::Object {
public:
    CRect() = default;
    CRect(rt::Int cx, rt::Int cy, rt::Int wid, rt::Int hei) : cx(cx), cy(cy), wid(wid), hei(hei) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
};

}  // namespace tool
