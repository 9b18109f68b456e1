#include "pl/TouchController.h"

namespace pl {

rt::Int TouchController::lastKnownControllerCount = 0;

std::optional<rt::Int> TouchController::getTouchMapping(rt::Int action) {
    // Actions 0 to 13, 16 and 28; the others have no on-screen input.
    static constexpr rt::Int KEYS[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 21, 17, 20, 18};
    if (action >= 0 && action <= 13) return KEYS[action];
    if (action == 16) return 22;
    if (action == 28) return 4;
    return std::nullopt;
}

}  // namespace pl
