#pragma once
// A cache of 3D models, their textures and animations by path, for the subsystems that load
// them; the engine itself puts nothing in it.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::prim {

class ModelCache : public rt::Object {
public:
    rt::Map<rt::String, rt::Object*>* models = new rt::Map<rt::String, rt::Object*>();
    rt::Map<rt::String, rt::Object*>* textures = new rt::Map<rt::String, rt::Object*>();
    rt::Map<rt::String, rt::Object*>* anims = new rt::Map<rt::String, rt::Object*>();
};

}  // namespace g3d::prim
