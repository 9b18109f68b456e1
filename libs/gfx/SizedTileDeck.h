#pragma once
// A random-draw deck of library tiles that share one untrimmed picture size: decorations that
// fit the same room are dealt in shuffled turn, none coming back before the others were used.
#include "g2d/Tile.h"
#include "libs/RandDeck.h"

namespace libs::gfx {

class SizedTileDeck : public libs::RandDeck<g2d::Tile*> {
public:
    // Without a random function the deck shuffles with the general random source.
    SizedTileDeck(rt::Int wid, rt::Int hei, rt::Fn<rt::Int(rt::Int)> random = nullptr)
        : RandDeck(random), wid(wid), hei(hei) {}

    rt::Int wid = 0;  // untrimmed size of every tile of the deck
    rt::Int hei = 0;
};

}  // namespace libs::gfx
