#pragma once
// The overlay shown while the player looks through the flask goggles: nothing but a cancel hint
// and a full-stage touch area that turns a finger drag into an offset. The goggles object polls
// `cancelIsPressed`, `moveX` and `moveY` every frame and destroys the overlay when it leaves.
#include <cstdint>
#include <optional>

#include "ui/Process.h"

namespace g2d {
class Interactive;
}

namespace ui {

class FlaskGogglesUI : public Process {
public:
    static constexpr rt::Int ACTION_CANCEL = 16;

    static FlaskGogglesUI* create() { return (new FlaskGogglesUI())->construct(); }

    // Set when the cancel hint is released while no drag is under way.
    bool cancelIsPressed = false;
    // Offset of the tracked finger from where it went down: right and up are positive; 0 without
    // a drag.
    rt::Float moveX = 0;
    rt::Float moveY = 0;

    // The touch state: the tracked finger (-1: none) and where it went down.
    std::int64_t fingerId = -1;
    std::optional<rt::Float> startX;
    std::optional<rt::Float> startY;
    g2d::Interactive* touchArea = nullptr;

    // The drag marker: set while a drag moves, cleared 0.1 s after its finger is lifted.
    bool isDragging();

protected:
    FlaskGogglesUI* construct();
};

}  // namespace ui
