#pragma once
// A rectangle of cells: top-left cell and size in cells.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Rectangle : public rt::Object {
public:
    explicit Rectangle(rt::Int x = 0, rt::Int y = 0, rt::Int wid = 0, rt::Int hei = 0)
        : x(x), y(y), wid(wid), hei(hei) {}

    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
};

}  // namespace libs::tilemap
