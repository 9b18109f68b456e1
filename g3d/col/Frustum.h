#pragma once
// The six planes of a camera's view volume, taken from its view x projection matrix; the inside
// of the volume is on the positive side of every plane. Used to cull lights and objects.
#include "rt/Object.h"

namespace g3d {
class Matrix;
}

namespace g3d::col {

class Plane;
class Sphere;

class Frustum : public rt::Object {
public:
    explicit Frustum(const Matrix* m = nullptr);

    // Reads the planes from a view x projection matrix (depth 0 at the near plane, 1 at the far
    // one) and normalises them.
    void loadMatrix(const Matrix* m);
    // False when the sphere lies wholly outside one of the planes (the near and far ones only with
    // checkNearFar); spheres that are merely near a corner may pass.
    bool hasSphere(const Sphere* s) const;

    Plane* pleft = nullptr;
    Plane* pright = nullptr;
    Plane* ptop = nullptr;
    Plane* pbottom = nullptr;
    Plane* pnear = nullptr;
    Plane* pfar = nullptr;
    bool checkNearFar = true;
};

}  // namespace g3d::col
