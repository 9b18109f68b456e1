#pragma once
// The registry of the on-screen controls. The touch HUD binds each on-screen button's hit area
// to a numbered touch key and the on-screen joystick's hit area to the four direction keys;
// once per frame `update` turns the fingers recorded on every bound control into a state per
// key (pressed this frame, held, swiped, up), detects swipes on swipe-enabled buttons and turns
// the stick's position into direction keys. The input controller asks it about keys as it asks
// the keyboard and the game pads, through the action-to-key table of getTouchMapping. It also
// watches the number of connected game controllers: the touch controls switch off while one is
// connected and on again when the last one goes.
//
// Touch keys: 0 jump, 1 dodge (swipe-enabled with the swipe-dodge option), 2 and 3 weapon slots,
// 4 homunculus, 5 and 6 skill slots, 7 action, 8 healing flask, 9 menu, 10 full-screen map zone,
// 16 and 19 the joystick's horizontal and vertical axis values, 17 left, 18 right, 20 down,
// 21 up, 22 extra buttons. Button positions are scene positions with y negated and stick
// positions are normalised with y up, so "up" is positive for both.
//
// Static only; everything runs on the game thread. Keys never bound answer false to every query.
#include <optional>

#include "pl/ButtonState.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace rt {
template <class K, class V>
class Map;
}
namespace g2d {
class Interactive;
namespace col {
class Point;
}
}  // namespace g2d

namespace pl {

namespace input {
class ButtonTouch;
class JoystickTouch;
}  // namespace input

class TouchController {
public:
    // The fine test of the up and down keys and the coarse direction threshold of the raw
    // joystick states.
    static constexpr rt::Float RAW_DIRECTION_THRESHOLD = 0.7;

    // -- binding --
    // Binds a button's hit area (named "Touch(<key>)") to a key. Throws "Touch key <key> is
    // already mapped to a button" when the key has one.
    static void bindButton(rt::Int key, g2d::Interactive* interactive, std::optional<bool> isSwipe, rt::Float delay);
    // Binds the joystick's hit area (named "Touch(JOYSTICK)") to keys 17, 18, 20 and 21. Throws
    // "Touch joystick is already bound", or "Joystick emulated-key <key> is already mapped to a
    // button" for a direction key bound as a button; what was bound before the error stays.
    static void bindJoystick(g2d::Interactive* interactive);
    static void clearBindings();

    // -- per frame --
    // The controller watch, then this frame's state of every bound key.
    static void update();
    // Compares the number of connected controllers with the last check; a change in whether
    // touch is enabled tells the touch HUD. The first check only records.
    static void checkInputModeChanges();

    // -- key queries --
    static bool isPressed(rt::Int key);
    static bool isDown(rt::Int key);  // pressed or held
    static bool isMoved(rt::Int key);
    static bool isReleased(rt::Int key);
    static bool isButtonActive(rt::Int key);
    // The direction key went down this frame by the coarse threshold.
    static bool rawJoystickIsPressed(rt::Int key);
    // Frees a bound button and puts its key up at once; joystick keys are left alone.
    static void forceButtonReset(rt::Int key);
    // The horizontal direction (-1, 0, 1) of the key's last swipe; 0 for a key never swiped.
    static rt::Int movedHDirectionButton(rt::Int key);
    // The swipe direction of a button on one axis: -1, 0 or 1 (the finger moved strictly more
    // than the swipe distance).
    static rt::Int getHorizMoveDir(input::ButtonTouch* button);
    static rt::Int getVertMoveDir(input::ButtonTouch* button);
    // The joystick's reading for a direction or axis key: raw gives -1, 0 or 1 past the dead zone;
    // otherwise the value itself outside the dead zone, 0 inside. A negative dead zone takes
    // the key's default.
    static rt::Float getJoystickValue(rt::Int key, bool raw, std::optional<rt::Float> deadZone = std::nullopt);
    // Fine direction test of the frame states.
    static bool checkJoystickStatus(rt::Int key);
    // Coarse direction test of the raw joystick states.
    static bool checkJoystickRawStatus(rt::Int key);
    // The touch key of an input controller action, none for the actions the touch controls do
    // not offer.
    static std::optional<rt::Int> getTouchMapping(rt::Int action);

    static bool get_hasActivePad() { return lastKnownControllerCount > 0; }
    static bool get_hasActiveTouch() { return true; }
    static bool get_hasAnyActiveButton();
    static void log() {}
    static void logKey(rt::Int) {}

    // Whether touch was enabled at the last controller check; empty before the first.
    static std::optional<bool> wasEnabled;
    static rt::Int lastKnownControllerCount;
    static rt::Map<rt::Int, input::ButtonTouch*>* buttons;
    static rt::Map<rt::Int, ButtonState>* frameState;
    static rt::Map<rt::Int, ButtonState>* rawVirtualPadState;
    static rt::Map<rt::Int, g2d::col::Point*>* swipeDir;  // per button key, each component -1, 0 or 1
    static input::JoystickTouch* joystick;
    // The touch HUD's switch, told whether touch is enabled when that changes; the touch HUD
    // installs it while it exists.
    static rt::Fn<void(bool)> onTouchActivated;

private:
    // The swipe of button b on key: every key up, every other button freed, the key MOVED.
    static void swipe(rt::Int key, input::ButtonTouch* b);
    // The swipe distance in screen pixels.
    static rt::Float swipeThreshold();
    static bool stateIs(rt::Map<rt::Int, ButtonState>* states, rt::Int key, ButtonState s);
};

}  // namespace pl
