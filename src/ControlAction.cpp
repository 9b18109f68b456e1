#include "ControlAction.h"

#include "rt/Error.h"

namespace {

const char16_t* const NAMES[] = {
    u"JUMP",         u"DODGE",        u"MAIN_WEAPON",   u"SIDE_WEAPON", u"RIGHT_SKILL", u"LEFT_SKILL",   u"ACTIVATE",
    u"HEAL",         u"MENU",         u"MAP",           u"UP",          u"LEFT",        u"DOWN",         u"RIGHT",
    u"VALIDATE",     u"MENU_SECONDARY", u"CANCEL",      u"MAP_ZOOM_IN", u"MAP_ZOOM_OUT", u"MAP_FOCUS",   u"UI_SWAP",
    u"UI_SWAP_ALT",  u"UI_PREV",      u"UI_NEXT",       u"MAP_LEFT",    u"MAP_RIGHT",   u"MAP_UP",       u"MAP_DOWN",
    u"HOMUNCULUS",   u"CAM_UP",       u"CAM_LEFT",      u"CAM_DOWN",    u"CAM_RIGHT",   u"MAP_SWITCH",   u"UI_SWAP_BP",
    u"LONG_ACTIVATE", u"DIVE_ATTACK", u"LENGTH",
};

}  // namespace

rt::String ControlAction::nameOf(rt::Int action) {
    if (action < 0 || action > LENGTH) throw rt::Error(u"Invalid control action " + rt::String::ofInt(action));
    return rt::String::fromUnits(NAMES[action]);
}

rt::String ControlAction::keyOf(rt::Int action) { return nameOf(action).toLowerCase(); }

rt::Int ControlAction::byName(const rt::String& name) {
    for (rt::Int a = 0; a < LENGTH; a++)
        if (name == rt::String::fromUnits(NAMES[a])) return a;
    return -1;
}
