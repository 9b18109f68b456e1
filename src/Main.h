#pragma once
// The root process: the single process the boot object makes once the engine is ready, under
// which every screen runs. It owns the options, the player's profile, the interface audio, a
// full-screen overlay (`mask`) that fades in and out around screen changes and carries the
// loading screen, and the current screen: the splash, then the title screen, then the game.
// Screens change only through `transition`, which destroys the old screen once the overlay is
// opaque and makes the new one a frame later; the shared assets and the game database are
// initialised in that frame between the splash and the title screen.
#include <optional>

#include "LaunchMode.h"
#include "libs/Process.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "tool/ServerApi.h"

class Audio;
class Options;
class User;
namespace g2d {
class Graphics;
class Object;
namespace col {
class Point;
}
}  // namespace g2d
namespace pr {
class Game;
}
namespace tool::signals {
class MainSignals;
}
namespace ui {
class Loading;
}

class Main : public libs::Process {
public:
    // -- life cycle --
    // The root process, its display root under s2d (the boot object's 2D scene; without one the
    // display root is built detached, without bands, and nothing of it is drawn). Loads and
    // applies the options, makes the audio under itself and resizes every process.
    static Main* create(g2d::Object* s2d = nullptr);
    void onDispose() override;

    // -- per frame --
    void update() override;
    // The pixel scale follows the window: the stage is the window, placed at (0, 0).
    void onResize() override;

    // -- start-up screens --
    // The splash screen, on the first update.
    void onSecondFrame();
    // From the splash's end hook: on to the title screen.
    void onSplashEnd(std::optional<rt::Int> color);

    // -- screen changes --
    // Fades the overlay in over durationS (the old screen paused unless pauseCurrent is false),
    // destroys the old screen once it is opaque, and a frame later makes the new one with
    // makeProcess and fades the overlay out. A maker that answers null leaves the overlay and
    // the loading screen up: the caller makes a later transition. A transition started during
    // the fade of an earlier one replaces it; only the later screen is made.
    void transition(std::optional<rt::Int> color, rt::Fn<libs::Process*()> makeProcess, bool pauseCurrent = true,
                    rt::Float durationS = 0.3, rt::DynRecord* loadingInfo = nullptr);
    void fadeIn(std::optional<rt::Int> color = std::nullopt, rt::DynRecord* loadingInfo = nullptr,
                rt::Float durationS = 1, rt::Fn<void()> onDone = nullptr);
    void fadeOut(rt::Float durationS = 1);

    // -- launching a run --
    // Changes the screen to the game of mode: the overlay fades in over fadeDurationS (the
    // current screen paused unless pauseCurrent is false), then getGame makes the game. The
    // daily run first fetches its parameters and may warn the player or refuse.
    void launchGame(LaunchMode mode, bool pauseCurrent = true, std::optional<rt::Float> fadeDurationS = std::nullopt);
    // The game of mode: loads the current slot's profile (a new one when there is none) and
    // resumes its saved run (continue) or starts a new one. Answers the profile's game.
    pr::Game* getGame(LaunchMode mode);
    // A new run of the profile: the seed and the start level of the mode. Answers the game.
    pr::Game* initGame(LaunchMode mode, bool extraFlag, bool customFlag);
    // Fetches the daily run's parameters into dailyParam; onLoaded runs a frame later.
    void loadDailySeed(rt::Fn<void()> onLoaded = nullptr);
    // The start level of a launch mode when the level index is loaded: the loading screen shows it.
    static rt::DynRecord* loadingInfoFor(LaunchMode mode);

    // -- loading screen --
    void initLoading();
    void showLoading(std::optional<rt::Int> color = std::nullopt, rt::DynRecord* loadingInfo = nullptr);
    void hideLoading();
    void refreshLoadingText();

    // -- saving and exit --
    // Whether the save file was written; without a profile, false.
    bool writeSave();
    // Whether the program may close now: at once without a profile or a live game; otherwise
    // only once the save has been written.
    bool onExit();
    void cleanUser() { user = nullptr; }
    void initGlobalGameUI() {}

    // -- coordinates --
    // The point (x, y) of obj in global coordinates, minus the position of the display root.
    g2d::col::Point* localToGlobal(g2d::Object* obj, rt::Float x = 0, rt::Float y = 0);

    // -- outside addresses --
    static void openURL(const rt::String& url);
    static void openUrlInBrowser(const rt::String& url);
    static bool canOpenURL() { return false; }

    // -- statics --
    static Main* ME;
    static constexpr rt::Int GAME_VERSION = 33;  // written into saves
    static inline bool saveScoreUnavailableWarningShown = false;

    // -- fields --
    Options* options = nullptr;
    User* user = nullptr;            // the player's profile; none until a run is launched
    rt::Float pixelScale = 1;        // interface pixel scale, in steps of 0.25, at least 1
    Audio* audio = nullptr;          // a child process
    g2d::Object* mask = nullptr;     // full-screen overlay, hidden when idle; its alpha fades
    ui::Loading* loading = nullptr;  // the loading screen, a child of mask, once made
    bool prepareAssets = false;      // the next screen change initialises the shared assets first
    g2d::Graphics* vpMask = nullptr; // bands around a stage smaller than the window; none without a scene
    std::optional<tool::MobileParams> dailyParam;  // parameters of the daily run, once fetched
    tool::signals::MainSignals* mainSignals = nullptr;
    bool waitToSave = false;         // a save is pending and is retried each frame
    rt::Int waitToExit = 0;          // frames left before a deferred exit; 0 when none
    rt::Fn<void(pr::Game*)> onNextLoad;  // called once with the next game obtained
    libs::Process* curProcess = nullptr;  // the current screen
    bool isLoading = false;          // the loading screen is showing
    bool secondDone = false;         // the first update has run

protected:
    Main* construct(g2d::Object* s2d);

private:
    void afterDaily(bool pauseCurrent, std::optional<rt::Float> fadeDurationS);
};
