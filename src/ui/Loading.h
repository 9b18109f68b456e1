#pragma once
// The screen shown while the game loads: a solid background, an animated spinner with the
// "loading" word in the bottom-right corner and, when a level is about to start, the level's
// card in the middle (banner, name, a lore description, run time and difficulty, thin lines and
// darkened corners). It is a plain scene container, not a process: the loading code blocks the
// frame loop and only forces frames, so the spinner is advanced from the frame timer in sync.
// The root process owns one for its whole life.
#include <optional>

#include "g2d/Layers.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g2d {
class Bitmap;
class Flow;
class Graphics;
class Tile;
class TileGroup;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}

namespace ui {

class Text;

// The last level card shown: the mini-map shows the same description.
class LoadingLevelData : public rt::Object {
public:
    rt::String level;  // the level id given to setDispData
    rt::String desc;   // the description chosen; null without one
};

class Loading : public g2d::Layers {
public:
    // -- life cycle --
    static Loading* create(g2d::Object* parent) { return (new Loading())->construct(parent); }

    // -- content --
    // Replaces the word beside the spinner, in the current language (again after a language change).
    void addText();
    // The background colour, 0xRRGGBB; none is black.
    void setColor(std::optional<rt::Int> color);
    // Builds the level card from a record with `level` (a level id), optional `gameTimeS` (run
    // time in seconds) and `bossRuneActivated` (difficulty level). No record, an unknown level
    // or a level outside the main and special groups gives the black screen with the spinner.
    void setDispData(rt::DynRecord* data);
    // A separator line at the end of the card's column.
    void addLine();
    void showContent();
    void hideContent();
    // Lays the screen out for a window of w x h pixels.
    void onResize(rt::Int w, rt::Int h);

    // -- per frame --
    // Sets the sprite libraries' time factor from the frame timer while the spinner shows, so it
    // turns at real speed even when no process update runs.
    void sync(g2d::RenderContext* ctx) override;

    // The card's description when a level has none of its own: special levels.
    static const char16_t* const GENERIC_DESCRIPTIONS[15];
    static LoadingLevelData* LLD;  // null until the first card

    rt::Int w = 0;  // last size given to onResize, in pixels
    rt::Int h = 0;
    g2d::Graphics* bgMask = nullptr;      // a 1 x 1 rectangle scaled to the screen; layer 0
    g2d::Flow* loadingFlow = nullptr;     // spinner and word; layer 100
    libs::gfx::slib::HSprite* spr = nullptr;
    ui::Text* text = nullptr;            // the word beside the spinner
    g2d::Object* lvlContent = nullptr;    // root of the level card; layer 1
    g2d::Bitmap* lvlBmp = nullptr;        // the banner
    g2d::Flow* lvlFlow = nullptr;         // vertical column of texts and lines
    g2d::Flow* subFlow = nullptr;         // run time and difficulty, on one line
    ui::Text* lvlName = nullptr;
    ui::Text* lvlDesc = nullptr;
    rt::Array<ui::Text*>* lvlTexts = new rt::Array<ui::Text*>();
    rt::Array<g2d::Graphics*>* lines = new rt::Array<g2d::Graphics*>();
    g2d::TileGroup* tgCorners = nullptr;  // four darkened corners over the whole screen
    g2d::Tile* cornerTile = nullptr;

protected:
    Loading* construct(g2d::Object* parent);

private:
    void clearCard();
};

}  // namespace ui
