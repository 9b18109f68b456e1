#pragma once
// The full-screen player of the launch video: it plays a video file of the resources over the
// game, covering the stage (the picture fills it, cut at the edges where the shapes differ),
// without controls, and a tap skips it. One instance is made on first use and kept for the run.
//
// The player is shown on the game window's root (platform::ViewController::root). Playback runs
// on the frame clock: each drawn frame moves the video on by the frame's time and shows the
// picture due then. At the end of the video the player goes away and, unless a tap skipped it,
// the completion hears false. A tap calls the completion with true at once; the video keeps
// playing until the game stops it (or it ends, with no second call).
#include "g2d/Object.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class Bitmap;
class Interactive;
}
namespace g3d::mat {
class Texture;
}

namespace platform {

class VideoDecoder;

class TouchPlayerViewController : public g2d::Object {
public:
    // The one instance, made on first use.
    static TouchPlayerViewController* shared();
    // Whether the instance exists.
    static bool exists();
    // Forgets the instance and the skip mark (tests: a new process).
    static void reset();

    // -- the platform's player-controller operations --
    // The tap: with a completion and no skip yet, marks the skip and calls terminate.
    void detectTouch();
    // A tap recognizer over this view (one tap).
    void addGestureController();
    void removeGestureController();
    // Keeps the completion.
    void putCallback(rt::Fn<void(bool)> completion);
    // Plays the file over the game window's root; false (nothing plays) without a root or when
    // the file cannot be played.
    bool playVideo(const rt::String& path);
    // Pauses, takes the player off the screen, removes the recognizer and drops the video.
    // Nothing when none plays.
    void stopVideo();
    // Calls the completion, when set, with the skip mark.
    void terminate();

    // -- playback --
    // Moves the video on by dt seconds: decodes the pictures due by then and, past the last,
    // ends the playback (stopVideo, then terminate unless skipped).
    void advance(rt::Float dt);
    // Each drawn frame moves the video on and shows its current picture.
    void sync(g2d::RenderContext* ctx) override;
    // Whether a video is playing (also after a skip, until it is stopped).
    bool playing() const { return player != nullptr; }

    // The launch video's file name for a screen of width x height points (width the long side)
    // at the given scale: "LaunchAppleArcade_<encoding>.mp4".
    static rt::String launchVideoName(rt::Float width, rt::Float height, rt::Float scale);

    VideoDecoder* player = nullptr;
    rt::Fn<void(bool)> completion;
    rt::Float clock = 0;          // seconds of the video played
    bool pictureChanged = false;  // a new picture waits to reach the screen
    g2d::Interactive* recognizer = nullptr;
    g2d::Bitmap* picture = nullptr;
    g3d::mat::Texture* texture = nullptr;

    // Set by the first tap during a playback and never cleared afterwards.
    static inline bool skipMark = false;

private:
    void layout();
};

}  // namespace platform
