#pragma once
// A recorded list of the controller actions a person pressed and released, replayed into a run
// through the keyboard: on its frame, each event becomes the key down or key up of the key the
// action is bound to, queued as the window system would queue it, so the game reads it through
// the same events, key states and input controller as a person's key. With the launcher's
// fixed-step clock the same script gives the same run on any machine.
//
// The text: one event a line, "FRAME ACTION +" presses, "FRAME ACTION -" releases; FRAME counts
// the passes of the frame loop from 1, ACTION is a controller action's name ("JUMP", "DOWN",
// "VALIDATE"...). Blank lines and lines starting with "#" are skipped; frames never go back.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace platform {

class InputScript : public rt::Object {
public:
    struct Event : public rt::Object {
        rt::Int frame = 0;
        rt::Int action = 0;   // ControlAction
        bool down = false;
    };

    // The script in `text`; throws an rt::Error naming the line at the first mistake.
    static InputScript* parse(const rt::String& text);
    // The script in the file at `path`; a missing file is an error too.
    static InputScript* load(const rt::String& path);

    // Queues the key events of every event of `frame` (events of earlier frames not fed yet
    // included). Throws when an action has no key in the bindings the game uses.
    void feed(rt::Int frame);
    // The window system's key symbol that the engine reads as `keyCode`; -1 when none does.
    static rt::Int nativeSymbolOf(rt::Int keyCode);

    // What the script needs of the game, set by the program's entry: an action's number by its
    // name (-1 for none), and the engine key code the game binds to an action (-1 for none).
    static rt::Fn<rt::Int(const rt::String&)> actionNamed;
    static rt::Fn<rt::Int(rt::Int)> keyOfAction;
    static rt::Fn<rt::String(rt::Int)> actionName;

    rt::Array<Event*>* events = new rt::Array<Event*>();
    rt::Int next = 0;  // the first event not fed yet
};

}  // namespace platform
