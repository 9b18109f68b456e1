#include "tool/Severity.h"

namespace tool {

namespace {

const char16_t* const NAMES[] = {u"TRACE", u"DEBUG", u"INFORMATION", u"WARNING", u"ERROR", u"FATAL"};

}  // namespace

rt::String severityName(Severity s) { return rt::String::fromUnits(NAMES[static_cast<int>(s)]); }

int severityIndexOf(const rt::String& name) {
    for (int i = 0; i < 6; i++)
        if (name == rt::String::fromUnits(NAMES[i])) return i;
    return -1;
}

}  // namespace tool
