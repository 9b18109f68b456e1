#pragma once
// A node of the 3D scene. The game never renders 3D: only the empty node is needed so far
// (the prefab context's 3D root); the 3D scene graph fills it in.
#include "rt/Object.h"

namespace g3d::scene {

class Object : public rt::Object {};

}  // namespace g3d::scene
