#pragma once
// How serious a logged problem is; the order is the comparison order, and the log drops lines
// below its minimum.
#include "rt/String.h"

namespace tool {

enum class Severity { TRACE, DEBUG, INFORMATION, WARNING, ERROR, FATAL };

// The name printed in log lines: the value's own name.
rt::String severityName(Severity s);
// The severity of a name, or -1 when no severity has it (configuration text).
int severityIndexOf(const rt::String& name);

}  // namespace tool
