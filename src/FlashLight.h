#pragma once
// A short burst of coloured point light in the level (a hit, an explosion, a spell), faded out
// linearly over a fraction of a second. Each level keeps a fixed pool of them, filled when it
// starts, so that effects never make lights while the game runs: effect code anywhere calls
// `create`, and the level's frame update calls `update` on every pooled light once a frame.
// When every light is busy, the flash started first is cut short and reused.
#include <optional>

#include "rt/Object.h"
#include "rt/Types.h"

namespace light {
class PointLight;
}
namespace pr {
class Level;
}

class FlashLight : public rt::Object {
public:
    // -- life cycle --
    FlashLight();
    // Replaces the level's pool with `count` new lights (none below 1), detaching the old ones.
    static void alloc(pr::Level* level, rt::Int count);
    // The first idle light of the pool, else the one started first; null for an empty pool.
    static FlashLight* getOne(pr::Level* level);
    // Starts a flash: colour 0xRRGGBB, duration in seconds, position and range in level pixels;
    // without a depth the "GenericFlashLight" light settings give it.
    static FlashLight* create(pr::Level* level, rt::Int color, rt::Float intensity = 1, rt::Float duration = 0.45,
                              std::optional<rt::Float> depth = std::nullopt, rt::Float x = 0, rt::Float y = 0,
                              rt::Float range = 0);
    void dispose();

    // -- per frame --
    // One frame of the fade: the light counts down by one frame whatever the frame time.
    void update();
    void disable();

    light::PointLight* light = nullptr;
    bool active = false;
    rt::Float maxIntensity = 0;
    rt::Float life = 0;  // frames left
    rt::Float maxLife = 0;
    rt::Float createTime = 0;  // wall-clock seconds of the last start
};
