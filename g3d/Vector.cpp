#include "g3d/Vector.h"

#include <cmath>

namespace g3d {

void Vector::normalize() {
    double k = x * x + y * y + z * z;
    if (k < 1e-10) {
        x = y = z = 0;
        return;
    }
    k = 1 / std::sqrt(k);
    x *= k;
    y *= k;
    z *= k;
}

}  // namespace g3d
