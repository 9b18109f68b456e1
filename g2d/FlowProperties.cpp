#include "g2d/FlowProperties.h"

#include "g2d/Object.h"

namespace g2d {

bool FlowProperties::set_isAbsolute(bool flag) {
    if (flag) elt->constraintSize(-1, -1);
    return isAbsolute = flag;
}

}  // namespace g2d
