#pragma once
// The game's engine application: the program's way into game code and the owner of each frame.
// `main` opens the log and the resources and creates the one boot object, which starts the
// engine; once the graphics context is ready `init` sets up the input controller, the boot's own
// timers and the frame profiler, and the next loop pass creates the root process. Every frame
// turns the frame time into the multiplier `tmod` and runs the process tree at `tmod` x `speed`
// (slow motion), while the boot's delayer and tweener always run at real time. The 2D scene can
// be drawn at a reduced resolution and stretched over the screen, and long loading work keeps the
// screen alive with forced frames.
#include "gcore/App.h"
#include "libs/misc/TType.h"
#include "rt/Types.h"

namespace g2d {
class Bitmap;
class Scene;
}  // namespace g2d
namespace g3d::mat {
class Texture;
}
namespace gcore {
class Event;
}
namespace libs {
class Delayer;
}
namespace libs::misc {
class Tween;
class Tweenie;
}  // namespace libs::misc
namespace tool {
class Controller;
class ControllerAccess;
class FrameProfiler;
}  // namespace tool

class Boot : public gcore::App {
public:
    // -- start-up --
    // The start-up sequence: log, packed resources, the boot object (which starts the engine).
    // The engine calls init from the main loop once the graphics context exists, after this
    // has returned.
    static void main();
    // The boot object, starting the platform and the engine.
    static Boot* create();
    // A boot object that starts nothing: for driving frames, slow motion and the pad-lost notice
    // without a window. Its engine, scenes and controller are whatever the caller puts there.
    Boot() : gcore::App(Unstarted{}) {}

    // -- engine application --
    // Once, when the graphics context is ready.
    void init() override;
    // Creates the root process, then resizes every process.
    void endInit();
    // One main-loop pass: the profiler's frame, the engine application's frame, then the frame
    // profiler's mark just before the present.
    void mainLoop() override;
    // The frame's logic: tmod, the boot's timers, input, full-screen key, the process tree.
    void update(rt::Float dt) override;
    // The 2D scene, directly or through the reduced-resolution texture.
    void render(g3d::Engine* e) override;
    void onResize() override;

    // -- slow motion --
    // The game runs at `factor` for `seconds`, unless a stronger slow-down runs (and force is
    // not set) or the options turn slow motion off (when checkOption).
    void slowMo(rt::Float seconds, rt::Float factor, bool force = false, bool checkOption = true);
    // Eases the speed to factor over inSeconds, holds it holdSeconds, eases back to 1 over
    // outSeconds; a non-positive in or out step happens at once.
    void slowMoTweenie(rt::Float inSeconds, rt::Float holdSeconds, rt::Float outSeconds, rt::Float factor,
                       libs::misc::TType inType = libs::misc::TType::TEase,
                       libs::misc::TType outType = libs::misc::TType::TEase);
    void cancelSlowMo();

    // -- input devices --
    void onPadDisabled();
    // Shows the pad-lost notice once nothing forbids it; fromRecall: a retry of an earlier call.
    void onPadDisabledImpl(bool fromRecall);
    void onControllerChange();

    // -- application life cycle --
    void listenAppsEvent(gcore::Event* event);
    // Whether the program may close now: never during a forced frame.
    bool onExit();
    // Ends the program when onExit agrees.
    static void exit();

    // -- forced frames --
    // Draws one frame in the middle of long work, at most every FORCE_RENDER_INTERVAL seconds.
    static void tryRender();
    // Draws and presents one frame without running update.
    void forceRender();

    // -- statics --
    static Boot* ME;
    static bool isInForceRender;  // true while a forced frame is drawn
    static constexpr rt::Float FORCE_RENDER_INTERVAL = 0.04;  // seconds
    static constexpr rt::Int KEY_FULL_SCREEN = 122;           // F11
    static constexpr rt::Int CLEAR_SCALED = static_cast<rt::Int>(0xFF202020);  // ARGB of the scaled target
    static constexpr rt::Int EVENT_PRIORITY_FIRST = 16777215;  // main-loop events run first in a pass
    static constexpr char16_t MSG_PAD_LOST[] = u"edeb190fb3cb125fd5219fad46c5781d0c255bf0";
    static constexpr char16_t MSG_PAD_LOST_OK[] = u"129ffff9f5ac0f03baccf119c99ff073d5a22ace";

    // -- fields --
    tool::Controller* controller = nullptr;
    tool::ControllerAccess* bootController = nullptr;  // the access named "boot"
    rt::Float debugSlowMo = 1;  // windows run at 1 / this
    rt::Float speed = 1;        // the process tree runs at tmod x speed
    libs::Delayer* delayer = nullptr;        // real time, 60 frames a second
    libs::misc::Tweenie* tw = nullptr;       // real time, 60 frames a second
    tool::FrameProfiler* frameProfiler = nullptr;
    libs::misc::Tween* tSlowStop = nullptr;  // the last smoothed slow motion's running tween
    g3d::mat::Texture* tex = nullptr;        // reduced-resolution target, sized at first use
    g2d::Scene* scaledScene = nullptr;       // shows tex over the screen
    g2d::Bitmap* scaledBitmap = nullptr;     // tex stretched to the screen's size

protected:
    Boot* construct();

private:
    // The speed steps of slowMoTweenie after the way in: hold, then ease back to 1.
    void slowMoHoldThenOut(rt::Float holdSeconds, rt::Float outSeconds, libs::misc::TType outType);
};
