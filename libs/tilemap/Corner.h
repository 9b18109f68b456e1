#pragma once
// A corner point of a single odd cell among three of another kind, with the lengths (cells) of
// the two boundary runs that leave it when measured.
#include "libs/tilemap/CornerType.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Corner : public rt::Object {
public:
    Corner(CornerType type, rt::Int x, rt::Int y) : x(x), y(y), type(type) {}

    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int wid = 1;  // horizontal run, 1 when not measured
    rt::Int hei = 1;  // vertical run, 1 when not measured
    CornerType type = CornerType::TopLeft;
};

}  // namespace libs::tilemap
