#pragma once
// The first screen of the application: four timed steps on a plain background (the launch
// video, the maker's logo, the co-developer's animated logo and the mobile studio's logo), each
// fading in, staying for its duration and fading out before the next is built. A touch or the
// VALIDATE action skips the current step. Meanwhile the screen warms the application up: its
// third update loads the loading screen's library and the language (Assets::preInit). When the
// last step is over it locks its input and calls `nextProcess`, the hook its owner sets to move
// on to the title screen. It stays in the tree until its owner destroys it.
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Bitmap;
class Flow;
class Interactive;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace tool {
class ControllerAccess;
}

namespace pl {

// One step of the splash: how its content is built and how long it shows.
class SplashStep : public rt::Object {
public:
    rt::Fn<void()> makeContent;   // builds the step's content into the screen's `win`
    bool canSkip = true;          // becomes `skippable` once the content is built
    rt::Fn<void()> onSkip;        // when the player skips this step; may be empty
    rt::Float duration = 0;       // seconds the content stays after it is built
    rt::Fn<bool()> cond;          // when set and false, the step is passed over
    rt::Float fadeInDuration = 0.3;   // seconds
    rt::Float fadeOutDuration = 0.3;  // seconds, before the next step's content is built
    rt::Int stretchWidth = -1;    // above 0: `win` is scaled so that this many pixels fill the stage width
};

class SplashScreen : public libs::Process {
public:
    // -- life cycle --
    // Builds the screen in the root process's display root and starts the first step. With
    // endWhenReady the screen ends as soon as its warm-up is over, whatever step shows.
    static SplashScreen* create(bool endWhenReady = false) { return (new SplashScreen())->construct(endWhenReady); }
    void onDispose() override;

    // -- steps --
    // Ends the current step and starts the next one (after the current content's fade-out), or
    // ends the screen after the last.
    void next();
    // The current step's onSkip, if any, then next().
    void skip();
    // Closes the screen's input and calls nextProcess.
    void end();
    // Builds the co-developer's character and caption and starts the character's animation.
    void initializeUlvettaLogo();

    // -- per frame --
    void update() override;
    // Scales and centres the current content; the background and the touch area cover the stage.
    void onResize() override;

    // -- constants --
    static constexpr rt::Int BG = 0x000000;  // background colour, 0xRRGGBB
    static constexpr rt::Int TALLEST_LOGO_HEIGHT = 470;  // pixels

    // -- fields --
    tool::ControllerAccess* controller = nullptr;  // "SplashScreen", not exclusive
    g2d::Bitmap* bg = nullptr;      // one pixel of colour stretched over the stage
    g2d::Flow* win = nullptr;       // vertical, centred; the current step's content
    rt::Array<SplashStep*>* steps = new rt::Array<SplashStep*>();  // in playing order
    rt::Int currentStep = -1;       // -1 before the first step
    g2d::Bitmap* logoOV = nullptr;  // the maker's logo; in `win` only during step 2
    libs::gfx::slib::SpriteLib* ulvettaSpriteLib = nullptr;  // the co-developer's logo animation
    libs::gfx::slib::HSprite* ulvettaCaption = nullptr;
    libs::gfx::slib::HSprite* ulvettaCharacter = nullptr;
    g2d::Bitmap* logoNaberix = nullptr;  // the mobile studio's logo, 270 pixels high
    g2d::Interactive* touch = nullptr;   // the whole stage: a push skips the current step
    bool skippable = true;          // the current step may be skipped now
    bool warmup = true;             // the first updates' warm-up count runs
    bool nextStep = false;          // the current step's time is over: the next update advances
    bool endWhenReady = false;      // end as soon as the warm-up is over
    rt::Fn<void()> nextProcess;     // called by end(); the owner replaces it
    rt::Int frame = 0;              // updates counted during the warm-up

protected:
    SplashScreen* construct(bool endWhenReady);

private:
    SplashStep* step(rt::Fn<void()> makeContent, rt::Float duration, rt::Fn<void()> onSkip = nullptr);
    // The launch video's report: skipped by a tap, or played to its end.
    void onVideoEnd(bool skipped);
};

}  // namespace pl
