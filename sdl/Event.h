#pragma once
// The flat native event record: one instance, refilled by every poll, carries each platform event
// the engine reads as an event code of its own plus its payload in fixed fields. Fields an event
// does not set keep what earlier events left; the record is never cleared.
#include "rt/Object.h"
#include "rt/Types.h"

namespace sdl {

class Event : public rt::Object {
public:
    // Every field zero.
    Event() = default;

    rt::Int type = 0;          // event code (see Sdl::translate)
    rt::Int mouseX = 0;        // mouse or wheel x, or touch x x 10000
    rt::Int mouseY = 0;        // mouse or wheel y, or touch y x 10000
    rt::Int mouseXRel = 0;     // joystick ball x motion
    rt::Int mouseYRel = 0;     // joystick ball y motion
    rt::Int button = 0;        // mouse, controller or joystick button; axis, ball or hat index
    rt::Int wheelDelta = 0;    // vertical wheel amount
    rt::Int state = 0;         // window state code
    rt::Int keyCode = 0;       // key symbol, or the first bytes of input text
    rt::Int scanCode = 0;      // physical key position
    bool keyRepeat = false;    // key-down produced by auto-repeat
    rt::Int controller = 0;    // game controller id
    rt::Int value = 0;         // axis or hat value
    float fingerX = 0;         // touch x, normalised 0..1
    float fingerY = 0;         // touch y, normalised 0..1
    rt::Int fingerIdHigh = 0;  // upper 32 bits of the 64-bit finger id
    rt::Int fingerIdLow = 0;   // lower 32 bits of the 64-bit finger id
};

}  // namespace sdl
