#pragma once
// A rotation as a unit quaternion (x, y, z, w); (0, 0, 0, 1) turns nothing. The rotation of a 3D
// scene object.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {

class Matrix;

class Quat : public rt::Object {
public:
    Quat(rt::Float x = 0, rt::Float y = 0, rt::Float z = 0, rt::Float w = 1) : x(x), y(y), z(z), w(w) {}

    // The rotation matrix for row vectors (p' = p x m), translation zero, fourth column
    // (0, 0, 0, 1). Fills m, or a new matrix when m is null, and returns it. Meant for a unit
    // quaternion: any other also scales.
    Matrix* toMatrix(Matrix* m = nullptr) const;

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float z = 0;
    rt::Float w = 1;
};

}  // namespace g3d
