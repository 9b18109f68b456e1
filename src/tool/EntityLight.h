#pragma once
// A point light of the level's lighting that accompanies one entity (the glow of a door, a shrine,
// an item on the ground, the hero). It trails the entity's centre with a lag that shrinks as the
// entity moves faster, never enters walls (it slides back along its last free position), fades out
// and removes itself once its entity is gone or its owner kills it, and can show a debug drawing
// of its ranges. The level lists every entity light and updates them once a frame; the entity
// lists its own.
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
namespace g2d {
class Graphics;
}
namespace libs::gfx::slib {
class HSpriteBE;
}
namespace light {
class PointLight;
}
namespace pr {
class Level;
}

namespace tool {

class FPoint;

class EntityLight : public rt::Object {
public:
    // The debug console flag that shows every entity light's ranges.
    static const rt::String DEBUG_LIGHTS_FLAGS;

    // -- life cycle --
    // Builds the light at the entity's centre, in the level's lit layers, and registers it with
    // the level and the entity. conf: the id of a light configuration of the level display, or
    // null for a plain light of the colour (0xRRGGBB; none keeps the light's default).
    EntityLight(pr::Level* level, Entity* e, rt::String conf = rt::String(),
                std::optional<rt::Int> color = std::nullopt);
    // Applies a light configuration through the level display; its intensity becomes the light's.
    void setConf(const rt::String& conf);
    // Leaves the level's and the entity's lists and the scene.
    void dispose();

    // -- per frame (the level calls it) --
    void update(rt::Float tmod);
    void removeAdditiveCore();

    pr::Level* level = nullptr;
    light::PointLight* l = nullptr;
    Entity* e = nullptr;
    bool killed = false;          // set by the owner: fade out, then remove
    rt::Float globalAlpha = 1;    // fade factor of the intensity and the core
    rt::Int coreColor = 0;        // 0xRRGGBB tint of the core
    rt::Float coreAlpha = 1;
    rt::Float intensity = 2;      // full intensity, before the fade
    rt::Float offX = 0;           // pixels from the entity's centre
    rt::Float offY = 0;
    FPoint* lastStable = nullptr;  // the last position that lay in a free cell
    libs::gfx::slib::HSpriteBE* core = nullptr;
    g2d::Graphics* debug = nullptr;
    bool invalidateDebug = true;
    rt::Fn<void()> onUpdate;       // before the light moves

private:
    // The entity's centre: its sprite (or grid) position raised by half its height.
    rt::Float centreX() const;
    rt::Float centreY() const;
    // A cell the light may stand in; withRollZone also accepts roll-zone walls.
    bool isFree(rt::Int cx, rt::Int cy, bool withRollZone) const;
    void drawDebug();
};

}  // namespace tool
