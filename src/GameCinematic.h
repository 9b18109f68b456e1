#pragma once
// The base of every scripted in-game scene (meetings, boss entrances, found items, death scenes,
// credits...): a process under the running game that, while it runs, is the game's current
// cinematic. Making one takes control at once: the previous scene ends when it may be cancelled,
// the HUD hides, the hero stops acting, mobs stop their skills, bullets vanish and black bars
// slide in. A step runner (`cm`) drives the scene script; the base sends it "next" (the player
// advanced), "walk" (a walk ended without its own callback) and "heroAnim" (an animation played
// by `heroPlayAnim` ended). A scene that sets `onSkip` can be skipped by holding cancel, by a
// long touch or by the options' automatic skip. On disposal the bars slide out and the HUD comes
// back unless another scene took over, a pop-up is open, the scene asked not to, or the game is
// paused. The hero's controls count as locked while a scene is current.
//
// Subclasses follow the process pattern: a blank constructor, `construct()` calling this one's
// first, then their steps on `cm`.
#include "libs/Process.h"
#include "rt/Fn.h"
#include "rt/String.h"

#include <optional>

class Entity;
namespace en {
class Hero;
}
namespace g2d {
class Bitmap;
class Interactive;
}  // namespace g2d
namespace libs::misc {
class Cinematic;
}
namespace ui {
class ControlLabel;
class Text;
}  // namespace ui

class GameCinematic : public libs::Process {
public:
    GameCinematic() = default;
    static GameCinematic* create() { return (new GameCinematic())->construct(); }

    // -- frame --
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;
    rt::String toString() override;

    // -- script helpers --
    void signal(const rt::String& id);
    // Closes every speech bubble of the current level.
    void closeAllSays();
    // Walks the hero to x (pixels): a walk under 36 pixels, a run at 1.5 × its speed beyond.
    // Throws while the hero climbs a ladder or holds a wall. `dir`, when given, is the side the
    // hero faces at the end. Without `onEnd` the end signals "walk".
    void heroWalkUntil(en::Hero* hero, rt::Float x, std::optional<rt::Int> dir = std::nullopt,
                       std::optional<rt::Float> timeoutS = std::nullopt, rt::Fn<void()> onEnd = nullptr);
    // Walks the hero next to `target`, `dist` pixels from its foot on the side that is free and
    // closest, then faces it. With no free spot only "walk" is signalled.
    void heroWalkUntilEntity(en::Hero* hero, Entity* target, rt::Float dist = 0,
                             std::optional<rt::Float> timeoutS = std::nullopt, rt::Fn<void()> onEnd = nullptr);
    // Walks any entity to x at `speed` (cells per step); gives up after timeoutS (2 s by default)
    // and is then placed on x as if it had arrived.
    void walkUntil(Entity* e, rt::Float x, std::optional<rt::Int> dir, rt::Float speed, bool walkAnim,
                   std::optional<rt::Float> timeoutS = std::nullopt, rt::Fn<void()> onEnd = nullptr);
    void heroPlayAnim(en::Hero* hero, const rt::String& anim);
    // Calls cb with the progress (0 to 1) over durationS, at most once per intervalS of game
    // time, and always at 0 and 1.
    void repeat(rt::Fn<void(rt::Float)> cb, rt::Float durationS, rt::Float intervalS);
    // Shows the run's time under the scene half a second later.
    void showGameTime();

    // -- bars --
    void disableBars();
    // Slides the bars out (over 600 ms on the root process's tweener, so it outlives the scene).
    void hideBars(rt::Fn<void()> onDone = nullptr);
    void updateBars();

    // Asked when the application wants to quit during the scene: skips it when it can.
    bool onExit();

    // Hold time of the cancel action that skips a scene, in frames.
    static constexpr rt::Float SKIP_HOLD_FRAMES = 48;
    // Pixels from which the hero runs instead of walking.
    static constexpr rt::Float RUN_DISTANCE = 36;

    rt::String id = u"unknown";
    libs::misc::Cinematic* cm = nullptr;
    rt::Float bars = 0;  // openness of the letterbox bars, 0 to 1
    g2d::Bitmap* topBar = nullptr;
    g2d::Bitmap* bottomBar = nullptr;
    ui::Text* timeText = nullptr;
    bool disableShowHUD = false;
    rt::Fn<void()> onSkip;  // set: the scene can be skipped
    rt::Float skipFrames = 0;
    ui::ControlLabel* skipTip = nullptr;
    g2d::Interactive* touch = nullptr;
    bool touchSkip = false;
    bool allowAutoSkipOption = true;
    bool cancellable = true;

protected:
    GameCinematic* construct();

private:
    void skipNow();
    void placeTimeText();
    static rt::Float stageW();
    static rt::Float stageH();
    // The effect of one walk's end: the walker on tx, then the turn and the callback.
    void endWalk(Entity* e, rt::Float tx, std::optional<rt::Int> dir, rt::Fn<void()> onEnd);
};
