#pragma once
// The key state: per engine key code, the frame in which the key last went down (positive
// stamp) or up (negative stamp), so game code can ask whether a key is held or was pressed in
// this frame. Codes 0 to 4 are the mouse buttons, 5 the wheel turned away from the user and 6
// toward the user. Listens to the window from the application's first frame on.
#include "rt/Fn.h"
#include "rt/Types.h"

namespace rt {
template <class T>
class Array;
}

namespace gcore {

class Event;

// Engine key codes of the keys the engine's own widgets react to (letters and digits are their
// upper-case character codes).
namespace KeyCode {
inline constexpr rt::Int BACKSPACE = 8;
inline constexpr rt::Int ENTER = 13;
inline constexpr rt::Int SHIFT = 16;
inline constexpr rt::Int CTRL = 17;
inline constexpr rt::Int ESCAPE = 27;
inline constexpr rt::Int END = 35;
inline constexpr rt::Int HOME = 36;
inline constexpr rt::Int LEFT = 37;
inline constexpr rt::Int UP = 38;
inline constexpr rt::Int RIGHT = 39;
inline constexpr rt::Int DOWN = 40;
inline constexpr rt::Int DELETE = 46;
inline constexpr rt::Int NUMPAD_ENTER = 108;
}  // namespace KeyCode

class Key {
public:
    // Starts listening to the window singleton, forgetting every recorded key.
    static void initialize();
    // Stops listening and forgets every recorded key.
    static void dispose();
    // Records key and button changes with the stamp frameCount + 1: events arrive in the event
    // pump, before the frame's timer update, so during that frame's update the stamp equals
    // the frame count.
    static void onEvent(Event* e);
    static bool isDown(rt::Int code);
    // True only during the frame whose event pump saw the key go down.
    static bool isPressed(rt::Int code);

    static bool initDone;
    static rt::Array<rt::Int>* keyPressed;  // by key code; reading past the end gives 0
    static bool ALLOW_KEY_REPEAT;           // false: a key-down for a held key is ignored

private:
    static rt::Fn<void(Event*)> listener;  // the one function registered with the window
};

}  // namespace gcore
