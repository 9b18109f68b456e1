#pragma once
// Base of the animations played on 3D scene objects: a clock over frameCount frames at
// `sampling` frames per second that fires per-frame events and an end callback. An animation as
// loaded is a template shared by the objects that play it; only an instance (isInstance) plays,
// and a subclass's sync applies the current frame to its objects.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g3d::scene {
class Object;
}

namespace g3d::anim {

class Animation : public rt::Object {
public:
    // -- life cycle --
    Animation(rt::String name, rt::Int frameCount, rt::Float sampling);

    // -- per frame --
    // Advances by dt seconds and returns the part of dt not consumed: an event or the end of the
    // animation stops the step there so that its handler sees the frame it was fired on. Call
    // again with the result while it is positive.
    rt::Float update(rt::Float dt);
    bool isPlaying() const;
    rt::Int endFrame() const { return frameCount; }
    // Applies the current frame to the objects; decompose keeps the parts of each transform apart.
    virtual void sync(bool decompose = false);
    // The value of an animated property of one of the objects at the current frame; the base
    // animates none.
    virtual rt::Dyn getPropValue(rt::String objectName, rt::String propName);

    rt::String name;
    rt::Int frameCount = 0;
    rt::Float sampling = 0;  // frames per second
    rt::Float frame = 0;  // current frame, fractional
    rt::Float speed = 1;
    rt::Fn<void()> onAnimEnd;
    rt::Fn<void(rt::String)> onEvent;  // called with each event name of a frame reached
    bool pause = false;
    bool loop = true;
    rt::Array<rt::Array<rt::String>*>* events = nullptr;  // per frame, null for none
    bool isInstance = false;
    rt::Array<scene::Object*>* objects = nullptr;
    rt::Int lastEvent = -1;  // the last frame whose events were considered
};

}  // namespace g3d::anim
