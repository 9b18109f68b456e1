#pragma once
// A cache of 3D models by path. Only the empty cache is needed so far (the prefab context).
#include "rt/Object.h"

namespace g3d::prim {

class ModelCache : public rt::Object {};

}  // namespace g3d::prim
