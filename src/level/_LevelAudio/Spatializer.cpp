#include "level/_LevelAudio/Spatializer.h"

#include <algorithm>

#include "g3d/Vector.h"
#include "gcore/snd/effect/Spatialization.h"

namespace level::_LevelAudio {

void Zone::update(g3d::Vector* listenerPosition) {
    space->position->x = std::min(std::max(listenerPosition->x, cxMin), cxMax);
    space->position->y = std::min(std::max(listenerPosition->y, cyMin), cyMax);
}

void Segment::update(g3d::Vector* listenerPosition) {
    rt::Float along = vertical ? listenerPosition->y : listenerPosition->x;
    if (from && along < *from) along = *from;
    if (to && along > *to) along = *to;
    if (vertical) {
        space->position->x = ref;
        space->position->y = along;
    } else {
        space->position->x = along;
        space->position->y = ref;
    }
}

}  // namespace level::_LevelAudio
