#include "g3d/Vector.h"

#include <cmath>

namespace g3d {

Vector* Vector::normalize() {
    rt::Float k = x * x + y * y + z * z;
    if (k < 1e-10) {
        x = y = z = 0;
    } else {
        k = 1.0 / std::sqrt(k);
        x *= k;
        y *= k;
        z *= k;
    }
    return this;
}

}  // namespace g3d
