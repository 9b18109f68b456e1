#pragma once
// The engine's standard mesh material: the base mesh shader in a main pass named after the
// blend mode ("default" when opaque, "alpha" when blended by alpha, "additive" for the adding
// modes, which also stop writing depth), an optional texture, an optional "shadow" pass that
// draws the mesh into the shadow map, and the shadow-receiving shader.
//
// Its property record: kind ("Opaque", "Alpha", "AlphaKill", "Add" or "SoftAdd"), shadows
// (casts and receives), culling (back faces) and light (lit by the scene's lights).
#include "g2d/BlendMode.h"
#include "g3d/mat/BaseMaterial.h"

namespace g3d::shader {
class BaseMesh;
class Texture;
}  // namespace g3d::shader

namespace g3d::mat {

class Texture;

class Material : public BaseMaterial {
public:
    explicit Material(Texture* texture = nullptr);

    // -- configuration --
    void set_castShadows(bool v);
    void set_receiveShadows(bool v);
    void set_blendMode(g2d::BlendMode b);
    // Absent removes the texture shader.
    void set_texture(Texture* t);
    Texture* get_texture() const;

    // -- properties --
    // The record a mesh of that type starts with ("particles3D", "trail3D", "ui" or any other).
    rt::Dyn getDefaultProps(const rt::Dyn& type = rt::Dyn()) override;
    // Applies the record to the passes and shaders.
    void refreshProps() override;

    shader::BaseMesh* mshader = nullptr;
    bool castShadows = false;
    bool receiveShadows = false;
    bool staticShadows = false;  // the shadow pass is drawn into a static map
    shader::Texture* textureShader = nullptr;
    g2d::BlendMode blendMode = g2d::BlendMode::None;
};

}  // namespace g3d::mat
