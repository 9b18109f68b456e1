#pragma once
// An ambient loop's source that moves with the listener: a zone keeps it on the zone's point
// nearest to the listener, a segment on the segment's.
#include <optional>

#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Vector;
}
namespace gcore::snd::effect {
class Spatialization;
}

namespace level::_LevelAudio {

class Spatializer : public rt::Object {
public:
    // Moves the source for the listener's position (grid cells).
    virtual void update(g3d::Vector* listenerPosition) = 0;
};

class Zone : public Spatializer {
public:
    Zone(rt::Float cxMin, rt::Float cyMin, rt::Float cxMax, rt::Float cyMax,
         gcore::snd::effect::Spatialization* space)
        : cxMin(cxMin), cyMin(cyMin), cxMax(cxMax), cyMax(cyMax), space(space) {}
    void update(g3d::Vector* listenerPosition) override;

    rt::Float cxMin = 0;  // grid cells
    rt::Float cyMin = 0;
    rt::Float cxMax = 0;
    rt::Float cyMax = 0;
    gcore::snd::effect::Spatialization* space = nullptr;
};

class Segment : public Spatializer {
public:
    Segment(bool vertical, rt::Float ref, std::optional<rt::Float> from, std::optional<rt::Float> to,
            gcore::snd::effect::Spatialization* space)
        : vertical(vertical), ref(ref), from(from), to(to), space(space) {}
    void update(g3d::Vector* listenerPosition) override;

    bool vertical = false;
    rt::Float ref = 0;  // grid cells: x of a vertical segment, y of a horizontal one
    std::optional<rt::Float> from;  // bounds along the segment, when set
    std::optional<rt::Float> to;
    gcore::snd::effect::Spatialization* space = nullptr;
};

}  // namespace level::_LevelAudio
