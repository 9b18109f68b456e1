#pragma once
// The title card over the game when the hero dies: an ornamental line, the death title, how many
// cells were lost, and the line again mirrored, fading in and centred on a quarter of the stage
// height. A real death counts the lost cells into the player's statistics (and may grant the
// achievement of losing a hundred at once); the staged deaths of story scenes only show the
// card. It takes no input and stays until it is destroyed.
#include "ui/Process.h"

class UserStats;
namespace g2d {
class Flow;
}
namespace libs::gfx::slib {
class HSprite;
}

namespace ui {

class CustomFont;
class Text;

class GameOver : public Process {
public:
    static constexpr rt::Int LINE_COLOR = 0x832132;
    static constexpr rt::Int TITLE_COLOR = 0xB82E46;
    static constexpr rt::Int CELLS_COLOR = 0xB15134;

    // -- life cycle --
    // A card under the running game session (required) showing `title`. `heroDeziz` is the
    // cells the hero carries; with countLostDeziz they are added to the profile's lost cells in
    // `stats`. customFont: the font of both texts, else the current language's.
    static GameOver* create(const rt::String& title, bool countLostDeziz, CustomFont* customFont, rt::Int heroDeziz,
                            UserStats* stats) {
        return (new GameOver())->construct(title, countLostDeziz, customFont, heroDeziz, stats);
    }
    // Detaches the card from the scene without ending the process.
    void dispose();

    // The title with a no-break space in place of the plain space before "!", "?", ":" and ";",
    // and around a spaced "/", so those marks never start a line.
    static rt::String keepMarksOnTheirLine(const rt::String& title);

    // -- overridden --
    void onResize() override;
    void onDispose() override;

    // The card shown now, or null.
    static GameOver* ME;

    g2d::Flow* f = nullptr;
    libs::gfx::slib::HSprite* topLine = nullptr;
    Text* mainText = nullptr;
    Text* cellText = nullptr;  // null when no cell was carried
    libs::gfx::slib::HSprite* botLine = nullptr;

protected:
    GameOver* construct(const rt::String& title, bool countLostDeziz, CustomFont* customFont, rt::Int heroDeziz,
                        UserStats* stats);
};

}  // namespace ui
