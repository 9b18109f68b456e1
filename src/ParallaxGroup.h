#pragma once
// A quad tile group of background pieces, filled once by a level display and drawn at a
// position projected against the camera as a Parallax is. It can also scroll its content by
// itself (clouds, water) with the strip laid twice so that it repeats without a seam, and past a
// vertical limit it stays at a fixed height on screen. Content positions are stored already
// scaled by the screen size of one level pixel (fx, fy), so that the projection moves the whole
// group.
#include <optional>

#include "g2d/QuadTileGroup.h"
#include "Viewport.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace g2d::col {
class Bounds;
}

class ParallaxGroup : public g2d::QuadTileGroup {
public:
    // Called after each quad with its level position and the index of its tile.
    using OnAdd = rt::Fn<void(rt::Float, rt::Float, rt::Int)>;
    using Random = rt::Fn<rt::Int(rt::Int)>;

    // -- life cycle --
    static ParallaxGroup* create(g2d::Tile* tile, g2d::col::Bounds* bounds, Viewport* view,
                                 rt::Float scrollX = 1, rt::Float scrollY = 1, g2d::Object* parent = nullptr,
                                 g2d::col::Bounds* limitBounds = nullptr, rt::Int scrollMaxY = 0,
                                 rt::Float levelX = 0, rt::Float levelY = 0) {
        return (new ParallaxGroup(tile))
            ->construct(bounds, view, scrollX, scrollY, parent, limitBounds, scrollMaxY, levelX, levelY);
    }
    explicit ParallaxGroup(g2d::Tile* tile) : g2d::QuadTileGroup(tile) {}

    // -- content --
    void parallaxAdd(rt::Float x, rt::Float y, g2d::Tile* tile);
    void parallaxAddScaleTo(rt::Float x, rt::Float y, g2d::Tile* tile, rt::Int w, rt::Int h);
    // Shuffled tiles side by side along the row y from `from` to `to` (the span by default),
    // spread evenly to cover density times the length on screen.
    void hfill(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from = std::nullopt,
               std::optional<rt::Float> to = std::nullopt, rt::Float density = 1, Random random = nullptr,
               OnAdd onAdd = nullptr, rt::Float autoScroll = 0);
    void vfill(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from = std::nullopt,
               std::optional<rt::Float> to = std::nullopt, rt::Float density = 1, Random random = nullptr,
               OnAdd onAdd = nullptr, rt::Float xStep = 0, rt::Float autoScroll = 0);
    // Tiles with random gaps of minGap to maxGap pixels until `to`; one of them may be the
    // special tile.
    void hfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                   std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random = nullptr,
                   OnAdd onAdd = nullptr, rt::Float autoScroll = 0, g2d::Tile* specialTile = nullptr);
    void vfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from,
                   std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random = nullptr,
                   OnAdd onAdd = nullptr, rt::Float autoScroll = 0);

    // -- per frame --
    // Advances the own scrolling, then draws at the projected position.
    void calcAbsPos() override;

    // The screen size of one level pixel on each axis.
    rt::Float fx() const;
    rt::Float fy() const;

    rt::Float scrollX = 1;
    rt::Float scrollY = 1;
    g2d::col::Bounds* bounds = nullptr;
    Viewport* view = nullptr;
    rt::Float vwid = 0;
    rt::Float vhei = 0;
    g2d::col::Bounds* limitBounds = nullptr;
    rt::Int scrollMaxY = 0;  // pixels; 0: none
    rt::Float autoScrollX = 0;  // pixels per frame before the scroll factor; 0: none
    rt::Float curOffsetX = 0;
    rt::Float maxOffsetX = 0;  // wrap length, signed
    rt::Float originX = 0;
    rt::Float autoScrollY = 0;
    rt::Float curOffsetY = 0;
    rt::Float maxOffsetY = 0;
    rt::Float originY = 0;
    rt::Float levelX = 0;  // fractions of the span
    rt::Float levelY = 0;

protected:
    ParallaxGroup* construct(g2d::col::Bounds* bounds, Viewport* view, rt::Float scrollX,
                             rt::Float scrollY, g2d::Object* parent, g2d::col::Bounds* limitBounds,
                             rt::Int scrollMaxY, rt::Float levelX, rt::Float levelY);

private:
    static rt::Float step(rt::Float speed, rt::Float scroll, rt::Float offset, rt::Float wrap, rt::Float origin);
    // Indices drawn from a shuffled deck until their sizes reach `length`.
    static rt::Array<rt::Int>* drawUntil(rt::Array<g2d::Tile*>* tiles, rt::Float length, const Random& random,
                                         bool widths, rt::Float& sum);
};
