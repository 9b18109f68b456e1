#pragma once
// The program's trace output: the developer-facing lines the program writes as it runs (life-cycle
// notices, lost contexts, refused requests). One replaceable writer receives every line, so a
// debug console can take the output over; by default lines go to the standard output.
#include "rt/Fn.h"
#include "rt/String.h"

namespace rt {

class Trace {
public:
    // Writes one line (without its line break) through the current writer.
    static void write(const String& line);
    // The current writer; null means the standard output.
    static Fn<void(const String&)> output;
};

}  // namespace rt
