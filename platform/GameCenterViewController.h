#pragma once
// The platform game service's own screens, shown over the game: a full-screen panel listing the
// player's achievements or leaderboards, closed by a tap anywhere ("Done"). The game tells the
// platform where its screens appear (ViewController::root: its display root, the font and the
// scale to write in); a screen is presented there modally and, when the player closes it, tells
// its delegate, which dismisses it.
#include <optional>

#include "g2d/Object.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class Font;
class Interactive;
}

namespace platform {

class GameCenterViewController;

// Where the platform presents its screens.
class ViewController : public rt::Object {
public:
    // Screens go on top of the view's children, or into the given layer of a layered view.
    static ViewController* create(g2d::Object* view, g2d::Font* font, rt::Float scale,
                                  std::optional<rt::Int> layer = std::nullopt);
    // Adds a full-screen object of the platform (a screen, the video player) to the view.
    void attach(g2d::Object* o);

    // Shows the screen over the view, sized to the view's scene. A view already presenting a
    // screen presents nothing more (as the platform refuses a second modal screen).
    void present(GameCenterViewController* screen);
    // Takes the presented screen away; nothing when none is.
    void dismiss();

    g2d::Object* view = nullptr;
    g2d::Font* font = nullptr;
    rt::Float scale = 1;
    std::optional<rt::Int> layer;
    GameCenterViewController* presented = nullptr;

    // The game window's root: where the platform's screens appear; null until the game sets it.
    static inline ViewController* root = nullptr;
};

// What a screen shows, as the platform numbers the states.
enum class GameCenterViewState : rt::Int { Leaderboards = 0, Achievements = 1 };

class GameCenterViewController : public g2d::Object {
public:
    static GameCenterViewController* create(GameCenterViewState state, rt::Array<rt::String>* lines) {
        return (new GameCenterViewController())->construct(state, lines);
    }

    // The title of the screen's state.
    static rt::String titleOf(GameCenterViewState state);
    // The player closed the screen: its delegate hears of it.
    void finish();

    GameCenterViewState viewState = GameCenterViewState::Achievements;
    rt::Array<rt::String>* lines = nullptr;  // one per entry, in order
    // Called with the screen when the player closes it.
    rt::Fn<void(GameCenterViewController*)> gameCenterDelegate;
    g2d::Interactive* touch = nullptr;  // the whole screen: a tap closes it

private:
    friend class ViewController;
    GameCenterViewController* construct(GameCenterViewState state, rt::Array<rt::String>* entries);
    // Builds the panel for the host's view, font and scale.
    void layout(ViewController* host);
};

}  // namespace platform
