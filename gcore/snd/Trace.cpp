#include "gcore/snd/Trace.h"

#include <cstring>

#include "rt/Trace.h"

namespace gcore::snd {

rt::Fn<void(const rt::String&)> Trace::output;

void Trace::write(const rt::String& message, const char* file, int line) {
    // The compiler hands over the full path: keep it from the engine's folder on.
    const char* shown = std::strstr(file, "gcore/");
    if (!shown) shown = file;
    rt::String text = rt::String::fromUtf8(shown) + u":" + rt::String::ofInt(line) + u": " + message;
    if (output) {
        output(text);
        return;
    }
    rt::Trace::write(text);
}

}  // namespace gcore::snd
