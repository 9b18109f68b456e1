#pragma once
// The engine's game pads. A static registry opens every game controller at start and on
// hot-plug and keeps one Pad per open controller, with its button flags and analogue values by
// pad index; the window hands it the controller events of each pass, and once a pass the
// previous button flags are kept for edge tests. Whoever waits for pads (the game's logical
// pads) is told of every pad that opens or sends input.
//
// Pad indexes: 0..5 are SDL's six controller axes (left x, left y, right x, right y, left
// trigger, right trigger), 6..20 SDL's fifteen controller buttons (button n is index n + 6).
// Axis values are the raw reading / 32767, the y axes stored negated so that up is positive.

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
template <class T>
class Array;
template <class K, class V>
class Map;
}  // namespace rt
namespace sdl {
class Event;
class GameController;
}  // namespace sdl

namespace gcore {

class MainEvent;

class Pad : public rt::Object {
public:
    // The pad index of each named input, and the display name of each index.
    struct Config : rt::Object {
        rt::Int analogX = 0;
        rt::Int analogY = 1;
        rt::Int ranalogX = 2;
        rt::Int ranalogY = 3;
        rt::Int LT = 4;
        rt::Int RT = 5;
        rt::Int A = 6;
        rt::Int B = 7;
        rt::Int X = 8;
        rt::Int Y = 9;
        rt::Int back = 10;
        rt::Int start = 12;
        rt::Int analogClick = 13;
        rt::Int ranalogClick = 14;
        rt::Int LB = 15;
        rt::Int RB = 16;
        rt::Int dpadUp = 17;
        rt::Int dpadDown = 18;
        rt::Int dpadLeft = 19;
        rt::Int dpadRight = 20;
        rt::Array<rt::String>* names = nullptr;  // by pad index; null for the guide button (11)
    };
    // An analogue input reads as a button from above `press` until it falls below `release`.
    struct Thresholds {
        rt::Float press = 0.3;
        rt::Float release = 0.25;
    };
    static constexpr rt::Int AXIS_COUNT = 6;
    static constexpr rt::Int BUTTON_COUNT = 15;
    static constexpr rt::Int INDEX_COUNT = AXIS_COUNT + BUTTON_COUNT;

    // -- life cycle --
    // A dummy pad: no controller, index -1, every input up.
    Pad();

    // -- registry --
    // Tells callback of every pad that opens or sends input. The first call starts the
    // registry: every controller present is opened and the button flags are kept once per
    // main-loop pass from then on. Later calls only replace the callback.
    static void wait(rt::Fn<void(Pad*)> callback);
    // Opens the controller at a joystick device index and reads its whole state; nothing
    // happens when SDL cannot open it as a controller.
    static void initPad(rt::Int deviceIndex);
    // The controller events of the window (codes 100 to 104).
    static void onEvent(sdl::Event* e);
    static void updateCurrentPad(Pad* pad);
    // Keeps every open pad's button flags as its previous ones.
    static void syncPads();
    // Open pads that hold a controller.
    static rt::Int controllerCount();
    static void onControllerChanged();

    // -- one pad --
    // Rumbles for the given seconds (truncated to milliseconds).
    void rumble(rt::Float strength, rt::Float seconds);
    rt::String get_name() const;
    // An analogue reading seen as a button, before v is stored at index: it goes down past the
    // press threshold while rising and up below the release threshold while falling.
    void _detectAnalogButton(rt::Int index, rt::Float v);

    bool connected = true;                     // false once its controller was removed
    rt::Int index = -1;                        // SDL joystick instance id; -1 for a dummy pad
    rt::Float xAxis = 0;                       // raw left stick, y down positive
    rt::Float yAxis = 0;
    rt::Array<bool>* buttons = nullptr;        // by pad index
    rt::Array<rt::Float>* values = nullptr;    // by pad index: 0 or 1 for buttons
    rt::Array<bool>* prevButtons = nullptr;    // `buttons` at the last sync
    rt::Fn<void()> onDisconnect = [] {};
    sdl::GameController* d = nullptr;

    static Config* CONFIG_SDL;
    static Config* DEFAULT_CONFIG;             // the same record
    static const Thresholds ANALOG_BUTTON_THRESHOLDS;
    static rt::Fn<void(Pad*)> waitPad;
    static bool initDone;
    static rt::Map<rt::Int, Pad*>* pads;       // by instance id
    static rt::Array<rt::Fn<void()>>* controllerChanged;
    // The once-a-pass sync, while the registry runs.
    static MainEvent* syncEvent;

private:
    // Takes a pad out of the registry: its controller closes and it tells its holder.
    static void disconnect(Pad* p);
};

}  // namespace gcore
