#pragma once
// A node of the 3D scene. The game never renders 3D: only the empty node is needed so far
// (the prefab context's 3D root, the objects a camera follows); the 3D scene graph fills it in.
#include "rt/Object.h"

namespace g3d {
class Matrix;
class Vector;
}  // namespace g3d

namespace g3d::scene {

class Object : public rt::Object {
public:
    Object();

    // pt (a new (0, 0, 0, 1) when null) times the absolute matrix as a full 4 x 4 product, in
    // place; returns pt.
    Vector* localToGlobal(Vector* pt = nullptr);

    Matrix* absPos = nullptr;  // absolute matrix (p x absPos), identity at creation
};

}  // namespace g3d::scene
