#pragma once
// An integer rectangle by its edges, as the level display clips with it.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::clipper {

class Rect : public rt::Object {
public:
    explicit Rect(rt::Int left = 0, rt::Int top = 0, rt::Int right = 0, rt::Int bottom = 0)
        : left(left), top(top), right(right), bottom(bottom) {}

    rt::Int left = 0;
    rt::Int top = 0;
    rt::Int right = 0;
    rt::Int bottom = 0;
};

}  // namespace gcore::clipper
