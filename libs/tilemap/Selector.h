#pragma once
// Picks cells of a tile grid by value: a value v matches when (v AND mask) compares with ref as
// `test` says (and the early filter, when there is one, accepts v). Cells outside the grid take
// the value outsideVal.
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

    bool matches(rt::Int v) const {
        if (earlyFilter && !earlyFilter(v)) return false;
        rt::Int m = v & mask;
        switch (test) {
            case Compare::Always: return true;
            case Compare::Never: return false;
            case Compare::Equal: return m == ref;
            case Compare::NotEqual: return m != ref;
            case Compare::Greater: return m > ref;
            case Compare::GreaterEqual: return m >= ref;
            case Compare::Less: return m < ref;
            case Compare::LessEqual: return m <= ref;
        }
        return false;
    }

    rt::Int ref = 0;
    rt::Int mask = 0;
    Compare test = Compare::Always;
    rt::Int outsideVal = 0;
    rt::Fn<bool(rt::Int)> earlyFilter;
};

}  // namespace libs::tilemap
