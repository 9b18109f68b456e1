#pragma once
// The input controller. Game code never reads a device: it asks its own access
// (tool::ControllerAccess, made by `createAccess`) whether one of the 37 actions (ControlAction)
// is held or was pressed this frame, and the access asks the controller. The controller owns the
// bindings of every action in two profiles, normal and custom (three pad inputs and three keys
// each, written by the options through `bind`), plus one touch button per action shared by both;
// it keeps eight game pad slots, decides which input family is the main one (game pad, keyboard
// or touch: the interface shows its prompts), measures short and long presses of the eight
// actions that have them, and arbitrates between the accesses: an exclusive access silences all
// others, and a lock or a short suspension silences every one.
//
// Inputs: pad inputs are the game pad's key ids 0..27 (libs::gfx::GamePad), keys the engine's
// key codes (gcore::Key), touch buttons the touch controls' keys (pl::TouchController); -1 is
// unbound everywhere. Times are seconds of the game's clock (rt::Clock::stamp), never game time:
// slow motion and pauses do not stretch a long press.
//
// The frame calls the static `beforeUpdate` once, before the process tree is updated, so every
// process sees the same press results during the frame. Everything runs on the game thread.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/BindingProfiles.h"
#include "tool/MainMode.h"

namespace libs::gfx {
class GamePad;
}

namespace tool {

class ControllerAccess;

class Controller : public rt::Object {
public:
    // Bits of `mode`: the input families that count.
    static constexpr rt::Int ENABLE_PAD = 1;
    static constexpr rt::Int ENABLE_KEY = 2;
    static constexpr rt::Int ENABLE_TOUCH = 4;

    // -- life cycle --
    // Every binding unbound, pads and touch enabled (not the keyboard), listed in ALL, then the
    // eight game pad slots: a pad already waiting is taken at once, which makes the game pad
    // the main mode before this returns.
    Controller();

    // -- bindings --
    // The profile queries read: the custom one while `useCustomBindings` is set.
    BindingProfiles* get_bindings() const { return useCustomBindings ? customBindings : normalBindings; }
    // Writes one action's pad inputs and keys (an absent value writes -1) into the normal
    // profile when `normal` is true, the custom one when false, the profile in use when absent;
    // the touch button (absent: -1) is shared by both profiles.
    void bind(rt::Int action, std::optional<rt::Int> padA = std::nullopt, std::optional<rt::Int> padB = std::nullopt,
              std::optional<rt::Int> padC = std::nullopt, std::optional<rt::Int> first = std::nullopt,
              std::optional<rt::Int> second = std::nullopt, std::optional<rt::Int> third = std::nullopt,
              std::optional<bool> normal = std::nullopt, std::optional<rt::Int> touch = std::nullopt);
    // The pad inputs a direction action (10 up, 11 left, 12 down, 13 right) has by default: the
    // d-pad and the left stick's side. Empty for any other action.
    static rt::Array<rt::Int>* defaultInputsForDir(rt::Int action);

    // -- accesses and silencing --
    // A hard lock of every access (the debug console holds it while shown).
    void lock();
    // Lifts the lock; the accesses stay silent 0.07 s more so that the key that closed whatever
    // held it does not reach the game. Does nothing when not locked.
    void unlock();
    // A new access (its id gets a unique number appended), listed in `controllerAccessList`.
    ControllerAccess* createAccess(const rt::String& id, std::optional<bool> exclusive = std::nullopt);

    // -- device queries (no silencing: the accesses do that) --
    // Held (down) or went down at the last pad update (pressed); on `gc` alone when there is a
    // current game pad, else on any active one.
    bool padIsDown(rt::Int input) const;
    bool padIsPressed(rt::Int input) const;
    bool touchIsDown(rt::Int button) const;
    bool touchIsPressed(rt::Int button) const;
    bool touchIsMoved(rt::Int button) const;
    // -1, 0 or 1: the horizontal direction of the button's last swipe.
    rt::Int touchMovedHDirection(rt::Int button) const;
    // The action went down this frame on one of its pad inputs / keys (keys only while the
    // keyboard is enabled).
    bool actIsPressedPad(rt::Int action) const;
    bool actIsPressedKey(rt::Int action) const;
    // The action is held on a pad input, a key (keyboard enabled) or its touch button (touch
    // enabled).
    bool actIsDown(rt::Int action) const;
    // One of `names` occurs, case-sensitive, in the name of the slot's pad: the pad family
    // (for button icons). False without a slot, a pad or names.
    static bool checkPadName(libs::gfx::GamePad* slot, rt::Array<rt::String>* names);

    // The first keyboard key bound to the action in the profile in use (primary, then
    // secondary, then third; mouse buttons and the wheel, codes 0 to 6, are passed over), -1 when
    // it has none.
    rt::Int keyOf(rt::Int action) const;

    // An action id (0..36). The binding tables read 0 past their end, which is a pad input and
    // a touch button: a query about anything else answers "not held, not pressed".
    static bool isAction(rt::Int action);

    // -- per frame --
    // The pad update, then for every controller: the current pad chosen by the validate
    // action, last frame's press results cleared, presses measured, the main mode updated.
    static void beforeUpdate();
    // Short press: released within SHORT_PRESS of the start of the hold; long press: held
    // LONG_PRESS, once per hold. The result is in `framePresses` for one frame.
    void updateLongPress(rt::Int action);
    // Follows the family in use and reports the frame's first pressed action to the accesses.
    void updateMainMode();

    // -- game pad slots --
    void onAnyPadEnabled(libs::gfx::GamePad* slot);
    void onAnyPadDisabled(libs::gfx::GamePad* slot);

    // -- fields --
    rt::Int mode = 0;
    MainMode mainMode = MainMode::MM_Gamepad;
    rt::String exclusiveId;  // the exclusive access's id; null when none is exclusive
    rt::Array<libs::gfx::GamePad*>* allGamepads = nullptr;
    rt::Array<libs::gfx::GamePad*>* activeGamepads = nullptr;  // slots with a pad, by connection
    libs::gfx::GamePad* gc = nullptr;                          // the current pad; pad queries read it alone
    rt::Float suspendTimer = 0;                                // seconds: every access is silent before it
    bool isLocked = false;
    bool useCustomBindings = false;
    BindingProfiles* normalBindings = nullptr;
    BindingProfiles* customBindings = nullptr;
    rt::Array<rt::Int>* touch = nullptr;                         // touch button of each action
    rt::Array<ControllerAccess*>* exclusiveList = nullptr;       // most recent last
    rt::Array<ControllerAccess*>* controllerAccessList = nullptr;  // every access made, disposed ones too
    rt::Fn<void()> onPadEnabled = [] {};   // the first game pad became active
    rt::Fn<void()> onPadDisabled = [] {};  // the current pad went away while it was the main mode
    rt::Fn<void()> onChange = [] {};       // the main mode changed
    // A single press seen by the main-mode scan; by default handed to every listed access.
    rt::Fn<void(rt::Int, bool)> onActPressed = nullptr;
    rt::Array<rt::Float>* pressTimers = nullptr;  // seconds: start of each action's hold, -1 when not held
    rt::Array<rt::Int>* framePresses = nullptr;   // this frame: -1 none, 1 short press, 2 long press
    rt::Array<bool>* needRelease = nullptr;       // a hold must end before a new one is measured
    rt::Map<rt::Int, bool>* longPressLock = nullptr;  // holds that gave their long press already
    bool hasAnyPress = false;

    static rt::Int UNIQ_ID;        // appended to access ids
    static rt::Float LONG_PRESS;   // seconds of holding that make a long press
    static rt::Float SHORT_PRESS;  // longest hold, in seconds, that is a short press on release
    static rt::Array<Controller*>* ALL;  // every controller made, in order

private:
    // The current time of every press and silence measurement.
    static rt::Float now();
    bool padAnyState(rt::Int input, rt::Int minState, rt::Int maxState) const;
};

}  // namespace tool
