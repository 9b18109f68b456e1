#pragma once
// The store's review page for this application.
#include "rt/String.h"

namespace mobile {

class Store {
public:
    // Looks the application up by its bundle identifier and opens the store's page for writing a
    // review. Failures are logged and go no further; nothing is reported to the game.
    static void openStorePage();

    // Settings of this build: the lookup service and the store's application URL scheme.
    static rt::String LOOKUP_URL;
    static rt::String APP_URL;
};

}  // namespace mobile
