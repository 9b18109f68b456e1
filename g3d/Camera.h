#pragma once
// The camera of the 3D scene: builds its view, projection and view x projection matrices and its
// frustum from a position, a target and an up direction. Matrices take row vectors
// (p' = p x m); the projection maps depth to 0 at zNear and 1 at zFar, and x, y to -1 .. 1.
// Left-handed unless rightHanded; orthographic when orthoBounds is set (a box in view space).
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {
class Bounds;
class Frustum;
}  // namespace g3d::col
namespace g3d::scene {
class Object;
}

namespace g3d {

class Matrix;
class Vector;

class Camera : public rt::Object {
public:
    // Two scene objects whose absolute positions the camera takes as its pos and target at each
    // update.
    struct Follow : rt::Object {
        Follow(scene::Object* pos, scene::Object* target) : pos(pos), target(target) {}
        scene::Object* pos = nullptr;
        scene::Object* target = nullptr;
    };

    // -- life cycle --
    // fovY in degrees; screenRatio is width / height.
    explicit Camera(rt::Float fovY = 25, rt::Float zoom = 1, rt::Float screenRatio = 1.333333, rt::Float zNear = 0.02,
                    rt::Float zFar = 4000, bool rightHanded = false);

    // -- per frame --
    // Rebuilds mcam, mproj, m and the frustum from the fields (following the followed objects
    // first); the cached inverses become stale.
    void update();

    // -- matrices --
    void makeCameraMatrix(Matrix* m) const;   // the view matrix
    void makeFrustumMatrix(Matrix* m) const;  // the projection
    // The inverse of m, recomputed only after an update.
    Matrix* getInverseViewProj();
    // The world point at normalised device coordinates (sx, sy) and depth sz (0 near, 1 far).
    Vector* unproject(rt::Float sx, rt::Float sy, rt::Float sz);
    // The corners of the view volume: near top-left, top-right, bottom-right, bottom-left, then
    // the same on the far plane.
    rt::Array<Vector*>* getFrustumCorners();

    rt::Float zoom = 1;
    rt::Float screenRatio = 1.333333;
    rt::Float fovY = 25;  // degrees
    rt::Float zNear = 0.02;
    rt::Float zFar = 4000;
    col::Bounds* orthoBounds = nullptr;
    bool rightHanded = false;
    Matrix* mproj = nullptr;
    Matrix* mcam = nullptr;
    Matrix* m = nullptr;  // mcam x mproj
    Vector* pos = nullptr;
    Vector* up = nullptr;
    Vector* target = nullptr;
    // Shift of the projection centre, in normalised device units.
    rt::Float viewX = 0;
    rt::Float viewY = 0;
    Follow* follow = nullptr;
    col::Frustum* frustum = nullptr;

private:
    Matrix* minv = nullptr;  // inverse of m, made on first use
    Matrix* miview = nullptr;  // inverse of the view; _44 = 0 marks it stale
    bool needInv = true;  // minv is stale
};

}  // namespace g3d
