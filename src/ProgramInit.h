#pragma once
// Everything between the runtime's set-up and the first frame, in a fixed order: the saved
// classes are registered with the serialiser in their table order (their class indices), the
// one-time set-up of the message boxes and of the engine's system layer runs, the static values
// that depend on the run (the player's folders, the clock, the controllers present) are set,
// and then the boot object takes over and the main loop runs. Static values that are the same
// on every run are constants where their classes declare them.
//
// Classes are found by their dotted names through the serialiser's class descriptors: the
// classes of this build first, then the names the class table knows without an implementation.
#include "rt/String.h"

namespace binser {
class ClassInfo;
class EnumSer;
class Serializable;
}  // namespace binser

class ProgramInit {
public:
    // -- the sequence --
    // The phases below in order, then Boot::main, then the main-loop runner until it has
    // nothing left (the frame loop ends the process itself when the application closes).
    static void run();
    // Registers every saved class in table order; the class-id table is not built yet, so this
    // must come before the first serialiser.
    static void registerTypes();
    // The one-time blocks: the message-box layer, then the engine's system layer (its error
    // forwarding, watchdog and main-loop events).
    static void classInit();
    // The static values that depend on the run.
    static void initStatics();

    // -- classes by name --
    // The class with that dotted name, or null when no such name was ever registered.
    static binser::ClassInfo* resolveClass(const rt::String& dottedName);
    // A blank instance of the class with that dotted name; null when the name is unknown or the
    // class is known by name only.
    static binser::Serializable* createInstance(const rt::String& dottedName);
    // The saved form of the enumeration with that dotted name, or null.
    static binser::EnumSer* resolveEnum(const rt::String& dottedName);
};
