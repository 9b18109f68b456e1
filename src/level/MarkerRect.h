#pragma once
// A horizontal run of cells that the level display derives from markers: a row, a range of
// columns on it and a range of rows, in absolute cells. Not saved; the display fills it.
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class MarkerRect : public rt::Object {
public:
    rt::Int cy = 0;
    rt::Int xmin = 0;
    rt::Int xmax = 0;
    rt::Int ymin = 0;
    rt::Int ymax = 0;
};

}  // namespace level
