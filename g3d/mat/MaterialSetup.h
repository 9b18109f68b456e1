#pragma once
// The factory the 3D scene asks for its renderer, its light system and the materials of meshes
// made without one. One setup is current for the whole program, named "Default" unless another
// replaces it.
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::scene {
class LightSystem;
class Renderer;
}  // namespace g3d::scene

namespace g3d::mat {

class Material;
class MaterialDatabase;

class MaterialSetup : public rt::Object {
public:
    explicit MaterialSetup(rt::String name, MaterialDatabase* database = nullptr);

    // The current setup; the "Default" one is made on first need.
    static MaterialSetup* get_current();
    static void set_current(MaterialSetup* s) { current = s; }

    virtual scene::Renderer* createRenderer();
    virtual scene::LightSystem* createLightSystem();
    // A material without texture.
    virtual Material* createMaterial();

    rt::String name;
    MaterialDatabase* database = nullptr;

private:
    static MaterialSetup* current;
};

}  // namespace g3d::mat
