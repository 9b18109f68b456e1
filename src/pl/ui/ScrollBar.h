#pragma once
// A scroll bar for long lists on a touch screen: a track with a thumb that the player drags
// directly, or scrolls by dragging anywhere on its touch area (after a small dead distance). It
// tells its owner the new position as a ratio 0..1, keeps moving with decaying speed after a
// flick, and can ease toward the finger instead of jumping. Momentum and easing run once per
// displayed frame, not scaled by frame time.
#include "g2d/Object.h"
#include "rt/Fn.h"

namespace g2d {
class Interactive;
}
namespace gcore {
class Event;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}
namespace ui {
class UIBox;
}

namespace pl::ui {

class ScrollBar : public g2d::Object {
public:
    struct Pair {
        rt::Float x = 0;
        rt::Float y = 0;
    };
    struct Delta {
        rt::Float dx = 0;
        rt::Float dy = 0;
    };

    // -- life cycle --
    // controller: when given, touches are ignored while that access is locked.
    static ScrollBar* create(tool::ControllerAccess* controller = nullptr, g2d::Object* parent = nullptr) {
        return (new ScrollBar())->construct(controller, parent);
    }

    // -- placement --
    // The anchor: a vertical bar's centre line and top, a horizontal bar's left end and centre
    // line. The thumb keeps its percentage.
    void setScrollbarPos(rt::Float x, rt::Float y);
    // The track's size in pixels; the thumb keeps its percentage.
    void setScrollbarSize(rt::Int width, rt::Int height);
    // The touch area's own size and place, to reach beyond the track (over the content).
    void setScrollbarInteractive(rt::Int width, rt::Int height, rt::Float x, rt::Float y);
    void updateScrollbarPos();

    // -- position --
    // Percent 0..100 along the track. Writing it does not tell the owner.
    rt::Float get_position();
    rt::Float set_position(rt::Float p);
    // The thumb to a coordinate along the axis, clamped to the track; tells the owner.
    void moveSliderTo(rt::Float v);
    bool checkLerp(rt::Float target);
    // The finger has gone far enough from its push point along the axis to scroll the track.
    bool shouldScroll();

    // -- overridden --
    void sync(g2d::RenderContext* ctx) override;

    static constexpr Delta DELTA_SCROLL{10.0, 10.0};
    static constexpr rt::Float EPSYLON = 0.1;
    static constexpr rt::Float MAX_TO_LERP = 1000000000.0;
    static constexpr rt::Float LERP_RATIO = 0.25;

    rt::Int wid = 0;
    rt::Int hei = 0;
    Pair pos;
    Pair startPos;  // the gesture's push, in the touch area's coordinates
    Pair lastPos;   // the gesture's latest event, same coordinates
    rt::Float lerpTo = 0;
    bool isLerping = false;
    bool pushed = false;
    bool released = true;
    rt::Float releaseVelocity = 0;  // pixels per frame along the axis
    ::ui::UIBox* box = nullptr;
    libs::gfx::slib::HSprite* slider = nullptr;
    g2d::Interactive* interactive = nullptr;
    bool isSliderTouched = false;
    rt::Float scrollSpeed = 1.0;
    bool isVertical = true;
    rt::Fn<void(rt::Float)> callb;
    bool cancel = false;
    bool allowLerp = false;
    tool::ControllerAccess* controller = nullptr;
    rt::Fn<void()> onPush = [] {};
    rt::Fn<void(gcore::Event*)> onMove = [](gcore::Event*) {};
    rt::Fn<void()> onRelease = [] {};

protected:
    ScrollBar* construct(tool::ControllerAccess* controller, g2d::Object* parent);

private:
    bool isLocked() const;
    void startGesture(rt::Float x, rt::Float y);
    void handlePush(gcore::Event* e);
    void handleMove(gcore::Event* e);
    void handleRelease(gcore::Event* e);
    // The thumb's coordinate along the axis, and the track's start and length.
    rt::Float sliderCoord();
    void setSliderCoord(rt::Float v);
    rt::Float trackStart();
    rt::Float trackLength() const;
};

}  // namespace pl::ui
