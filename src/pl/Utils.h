#pragma once
// The launch video, as the splash screen asks for it. This build has no video player: a request
// to play reports the end of playback (not skipped) at the next run of the main-loop queue, as
// a player whose video ended would, and stopping cancels a report still pending.
#include "rt/Fn.h"

namespace gcore {
class MainEvent;
}

namespace pl {

class Utils {
public:
    // Keeps onEnd (a newer call replaces it) and starts the launch video; onEnd(skipped) is
    // called once, with true when a tap cut the video short.
    static void playVideo(rt::Fn<void(bool)> onEnd);
    // Stops the video and drops its player; no report follows. Nothing when none plays.
    static void stopVideo();

    static inline rt::Fn<void(bool)> onVideoEnd;        // the kept report
    static inline gcore::MainEvent* pendingEnd = nullptr;  // the end of playback still to report
};

}  // namespace pl
