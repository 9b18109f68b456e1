#include "mobile/Analytics.h"

namespace mobile {

// The texts cross to UTF-8 as they would for a real service, then nothing is sent.
void Analytics::reportError(const rt::String& message) { (void)message.utf8(); }

void Analytics::reportErrorWithCallstack(const rt::String& message, const rt::String& callstack) {
    (void)message.utf8();
    (void)callstack.utf8();
}

}  // namespace mobile
