#pragma once
// One physical game controller opened through SDL's game-controller layer, with the haptic
// device of its joystick opened on the first rumble request. The static operations are the thin
// natives the pad layer (gcore::Pad) calls: counting and opening devices, reading axes and
// buttons, naming and identifying a controller. Axis and button numbers are SDL's own; ids are
// joystick instance ids, the numbers controller events carry.
#include "rt/Object.h"
#include "rt/Types.h"

struct _SDL_GameController;
struct _SDL_Haptic;
typedef struct _SDL_GameController SDL_GameController;
typedef struct _SDL_Haptic SDL_Haptic;

namespace sdl {

class GameController : public rt::Object {
public:
    // -- life cycle --
    // Opens the controller at this joystick device index; ptr stays null when SDL has no
    // controller mapping for it or refuses to open it.
    explicit GameController(rt::Int deviceIndex);
    // Closes the haptic device first, then the controller; both handles become null.
    void close();

    // -- rumble --
    // A simple rumble of strength 0..1 for length milliseconds; true when SDL played it. The
    // haptic device is tried once: a controller without working rumble answers false from then
    // on without asking SDL again.
    bool rumble(rt::Float strength, rt::Int length);

    // -- natives --
    // Number of joystick devices, mapped as controllers or not.
    static rt::Int getCount();
    // Null for a joystick without a controller mapping.
    static SDL_GameController* open(rt::Int index);
    static void close(SDL_GameController* handle);
    // Raw signed 16-bit reading; callers divide by 32767.
    static rt::Int getAxis(SDL_GameController* handle, rt::Int axis);
    static bool getButton(SDL_GameController* handle, rt::Int button);
    // The joystick instance id.
    static rt::Int getId(SDL_GameController* handle);
    // The instance id of the joystick at a device index, -1 when there is none.
    static rt::Int getDeviceId(rt::Int index);
    // UTF-8; null when SDL knows no name.
    static const char* getName(SDL_GameController* handle);
    static SDL_Haptic* hapticOpen(SDL_GameController* handle);
    static void hapticClose(SDL_Haptic* haptic);
    static rt::Int rumbleInit(SDL_Haptic* haptic);
    static rt::Int rumblePlay(SDL_Haptic* haptic, rt::Float strength, rt::Int length);

    SDL_GameController* ptr = nullptr;  // SDL's controller; null when closed or never opened
    SDL_Haptic* haptic = nullptr;       // the rumble device, once opened
    bool rumbleInitialized = false;     // the haptic device was already tried
};

}  // namespace sdl
