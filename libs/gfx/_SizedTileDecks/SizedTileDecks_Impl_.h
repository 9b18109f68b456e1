#pragma once
// Lists of sized tile decks: made from a library group (one deck per picture size) and asked
// for the tile that best fills an area.
#include <optional>

#include "libs/gfx/SizedTileDeck.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace libs::gfx::slib {
class SpriteLib;
}

namespace libs::gfx::_SizedTileDecks {

// A tile dealt by getBestFit with its deck's untrimmed size.
class BestFit : public rt::Object {
public:
    BestFit(g2d::Tile* tile, rt::Int wid, rt::Int hei) : tile(tile), wid(wid), hei(hei) {}
    g2d::Tile* tile = nullptr;
    rt::Int wid = 0;
    rt::Int hei = 0;
};

class SizedTileDecks_Impl_ {
public:
    // One shuffled deck per untrimmed size among the group's frames, each frame's tile (placed by
    // the pivot ratios, 0 when absent) pushed once; decks in the order their size was first met.
    // An unknown group gives an empty list.
    static rt::Array<SizedTileDeck*>* fromGroup(slib::SpriteLib* lib, const rt::String& name,
                                                std::optional<rt::Float> pivotX = std::nullopt,
                                                std::optional<rt::Float> pivotY = std::nullopt,
                                                rt::Fn<rt::Int(rt::Int)> random = nullptr);
    // The next tile of the deck that fits width x height with the least waste (the first such
    // deck on a tie); null when none fits.
    static BestFit* getBestFit(rt::Array<SizedTileDeck*>* decks, rt::Int width, rt::Int height);
};

}  // namespace libs::gfx::_SizedTileDecks
