#pragma once
// The platform's game service as far as the saves care: whether the player is signed in.
// Signing in belongs to the service's start-up; until then the player counts as signed out.

namespace mobile {

class Social {
public:
    static bool isSignedIn;
};

}  // namespace mobile
