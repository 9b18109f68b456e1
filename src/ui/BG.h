#pragma once
// The background of the full-screen menus opened over a game (pause, options, custom game, run
// information): a translucent black veil over the stage, a two-tone colour wash, a thin light
// line near the top and near the bottom, a dark band along the bottom and the game's logo in
// the bottom-right corner. The owning screen lays it out again from its own onResize.
#include "g2d/Layers.h"

namespace g2d {
class Graphics;
}
namespace libs::gfx::slib {
class HSprite;
}

namespace ui {

class Process;

class BG : public g2d::Layers {
public:
    // -- life cycle --
    BG() = default;
    // No parent: the screen adds it where it wants. Without lines, the two lines are left out.
    static BG* create(Process* process, bool lines = true) { return (new BG())->construct(process, lines); }

    // -- layout --
    // Every layer fitted to the stage's current size and the pixel scale.
    void onResize();

    Process* process = nullptr;  // the owning screen
    libs::gfx::slib::HSprite* bgBlack = nullptr;
    g2d::Graphics* bgColor = nullptr;
    libs::gfx::slib::HSprite* topLine = nullptr;
    libs::gfx::slib::HSprite* botLine = nullptr;
    libs::gfx::slib::HSprite* botGradient = nullptr;
    libs::gfx::slib::HSprite* logo = nullptr;
    bool topBotSame = false;        // the band as far from the bottom as the top line from the top
    bool exceptionDeMerde = false;  // the top line at the bottom padding's distance

protected:
    BG* construct(Process* process, bool lines);

private:
    rt::Float pixelScale();
};

}  // namespace ui
