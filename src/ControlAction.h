#pragma once
// The input controller's 37 numbered actions. Each has a name; lower-cased it is the key under
// which the options keep the action's bindings ("ui_prev").
#include "rt/String.h"
#include "rt/Types.h"

class ControlAction {
public:
    static constexpr rt::Int JUMP = 0;
    static constexpr rt::Int DODGE = 1;
    static constexpr rt::Int MAIN_WEAPON = 2;
    static constexpr rt::Int SIDE_WEAPON = 3;
    static constexpr rt::Int RIGHT_SKILL = 4;
    static constexpr rt::Int LEFT_SKILL = 5;
    static constexpr rt::Int ACTIVATE = 6;
    static constexpr rt::Int HEAL = 7;
    static constexpr rt::Int MENU = 8;
    static constexpr rt::Int MAP = 9;
    static constexpr rt::Int UP = 10;
    static constexpr rt::Int LEFT = 11;
    static constexpr rt::Int DOWN = 12;
    static constexpr rt::Int RIGHT = 13;
    static constexpr rt::Int VALIDATE = 14;
    static constexpr rt::Int MENU_SECONDARY = 15;
    static constexpr rt::Int CANCEL = 16;
    static constexpr rt::Int MAP_ZOOM_IN = 17;
    static constexpr rt::Int MAP_ZOOM_OUT = 18;
    static constexpr rt::Int MAP_FOCUS = 19;
    static constexpr rt::Int UI_SWAP = 20;
    static constexpr rt::Int UI_SWAP_ALT = 21;
    static constexpr rt::Int UI_PREV = 22;
    static constexpr rt::Int UI_NEXT = 23;
    static constexpr rt::Int MAP_LEFT = 24;
    static constexpr rt::Int MAP_RIGHT = 25;
    static constexpr rt::Int MAP_UP = 26;
    static constexpr rt::Int MAP_DOWN = 27;
    static constexpr rt::Int HOMUNCULUS = 28;
    static constexpr rt::Int CAM_UP = 29;
    static constexpr rt::Int CAM_LEFT = 30;
    static constexpr rt::Int CAM_DOWN = 31;
    static constexpr rt::Int CAM_RIGHT = 32;
    static constexpr rt::Int MAP_SWITCH = 33;
    static constexpr rt::Int UI_SWAP_BP = 34;
    static constexpr rt::Int LONG_ACTIVATE = 35;
    static constexpr rt::Int DIVE_ATTACK = 36;
    static constexpr rt::Int LENGTH = 37;

    // "JUMP" for 0 ... "LENGTH" for 37. Any other number is a bug of the caller and throws.
    static rt::String nameOf(rt::Int action);
    // The action called `name` ("JUMP"), -1 for none.
    static rt::Int byName(const rt::String& name);
    // The key of the action in the mapping objects of the options: its name in lower case.
    static rt::String keyOf(rt::Int action);
};
