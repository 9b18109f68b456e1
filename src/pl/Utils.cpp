#include "pl/Utils.h"

#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"

namespace pl {

void Utils::playVideo(rt::Fn<void(bool)> onEnd) {
    onVideoEnd = onEnd;
    if (pendingEnd) pendingEnd->stop();
    // No player: playback ends at once. The report still comes later, as a player's would, so
    // the caller has finished starting the video before it hears of its end.
    pendingEnd = gcore::MainLoop::delay(
        [] {
            pendingEnd = nullptr;
            rt::Fn<void(bool)> cb = onVideoEnd;
            if (cb) cb(false);
        },
        0);
}

void Utils::stopVideo() {
    if (!pendingEnd) return;
    pendingEnd->stop();
    pendingEnd = nullptr;
}

}  // namespace pl
