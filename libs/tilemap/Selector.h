#pragma once
// Which cells of a grid count: a cell is selected when its value, masked, compares with `ref` as
// `test` says. Cells outside the grid take `outsideVal`. An optional early filter sees the raw
// value first and can refuse the cell outright.
#include "libs/tilemap/Compare.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Selector : public rt::Object {
public:
    Selector(rt::Int ref, rt::Int mask, Compare test, rt::Int outsideVal = 0,
             rt::Fn<bool(rt::Int)> earlyFilter = nullptr)
        : ref(ref), mask(mask), test(test), outsideVal(outsideVal), earlyFilter(earlyFilter) {}

    // Whether a cell of value v is selected (signed comparisons; the filter runs once).
    bool matches(rt::Int v) const;

    rt::Int ref = 0;
    rt::Int mask = 0;
    Compare test = Compare::Always;
    rt::Int outsideVal = 0;
    rt::Fn<bool(rt::Int)> earlyFilter;
};

}  // namespace libs::tilemap
