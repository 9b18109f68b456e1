#pragma once
// The launch video, as the splash screen asks for it: the encoding that fits the screen's shape,
// played full screen over the game by the platform's player (platform::TouchPlayerViewController),
// skippable with a tap.
#include "rt/Fn.h"
#include "rt/String.h"

namespace pl {

class Utils {
public:
    // Keeps onEnd (a newer call replaces it), picks the encoding for the screen and plays it.
    // onEnd(skipped) comes once: true at once when a tap skips the video, false when it played
    // to its end. A video the resources lack, or a game window not there yet, plays nothing and
    // reports nothing.
    static void playVideo(rt::Fn<void(bool)> onEnd);
    // Stops the video and takes it off the screen; no report follows. Nothing when none plays.
    static void stopVideo();
    // The launch video file for the current screen, in the resources' folder.
    static rt::String launchVideoPath();

    static inline rt::Fn<void(bool)> onVideoEnd;  // the kept report
};

}  // namespace pl
