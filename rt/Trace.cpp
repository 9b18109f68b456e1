#include "rt/Trace.h"

#include <cstdio>

namespace rt {

Fn<void(const String&)> Trace::output;

void Trace::write(const String& line) {
    if (output) {
        output(line);
        return;
    }
    std::fputs(line.utf8(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace rt
