#pragma once
// The platform game service's local player for tests: signed in through the service (which
// then answers as it does for a signed-in player) or back to a new process's signed-out state.
#include "gcore/MainLoop.h"
#include "mobile/Social.h"

namespace testsupport {

inline void signInLocalPlayer() {
    mobile::Social::init();
    mobile::Social::authenticate();
    for (int i = 0; i < 3 && !mobile::Social::isSignedIn; i++) gcore::MainLoop::runPendingEvents();
}

inline void signOutLocalPlayer() { mobile::Social::reset(); }

}  // namespace testsupport
