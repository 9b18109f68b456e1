#pragma once
// The sound code's debug trace: one line per message, prefixed with the source position that
// wrote it. Driver errors and cache troubles go here and the game goes on.
#include "rt/Fn.h"
#include "rt/String.h"

namespace gcore::snd {

class Trace {
public:
    static void write(const rt::String& message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // Where the lines go; the program's trace output (rt::Trace) when unset. Tests collect them
    // here.
    static rt::Fn<void(const rt::String&)> output;
};

}  // namespace gcore::snd
