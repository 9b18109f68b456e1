#pragma once
// Error reports to an analytics service: this platform has none, so the reports go nowhere.
#include "rt/String.h"

namespace mobile {

class Analytics {
public:
    static void reportError(const rt::String& message);
    static void reportErrorWithCallstack(const rt::String& message, const rt::String& callstack);
};

}  // namespace mobile
