#pragma once
// A point light of the level: its volume is the region it sees within its range (built by the
// container's visibility set, so walls cast shadows), lit per pixel by the point-light shader
// from the frame's normals and light depths. The region is rebuilt only when the light moved,
// changed colour, grew beyond every range it had, or a dynamic wall near it changed.
#include "light/Light.h"

namespace g2d::col {
class Point;
}
namespace shader {
class PointLight;
}

namespace light {

class PointLight : public Light {
public:
    // -- life cycle --
    PointLight() = default;
    static PointLight* create(g2d::Object* parent = nullptr) { return (new PointLight())->construct(parent); }

    // -- per frame --
    void sync(g2d::RenderContext* ctx) override;
    // Not visible, or the square of half-size range around it lies outside the scene.
    bool cull(g2d::RenderContext* ctx) override;

    // -- settings --
    void setColor(rt::Int rgb) override;
    // A shrinking range keeps the region (the shader's attenuation still ends at the range);
    // growth beyond maxRange rebuilds it.
    void set_range(rt::Float r);

    // Lights seen and regions rebuilt this frame; the container's sync resets them.
    static inline rt::Int nupdated = 0;
    static inline rt::Int nvisible = 0;

    shader::PointLight* shader = nullptr;
    rt::Float range = 96;          // pixels; write it through set_range
    bool ignoredByHero = false;
    rt::Int visibilityGroup = -1;  // walls sharing a bit with it block the light
    bool needUpdate = true;
    rt::Float maxRange = 96;
    g2d::col::Point* lastPos = nullptr;  // the light's position at the last build

protected:
    PointLight* construct(g2d::Object* parent);

private:
    // A changed dynamic wall of the mask within range of the last build.
    bool nearChangedWall() const;
};

}  // namespace light
