#include "libs/tilemap/Selector.h"

bool libs::tilemap::Selector::matches(rt::Int v) const {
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
