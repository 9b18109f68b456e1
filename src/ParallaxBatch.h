#pragma once
// Many small pictures at their own scroll speeds in one sprite batch: elements are grouped in
// layers, each with its scroll factors, drawn back to front by the layers' priority. Every
// frame each layer projects its elements against the camera (the rule of Parallax) and hides
// those outside the view.
#include <optional>

#include "g2d/BatchElement.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "Viewport.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace g2d::col {
class Bounds;
}

class ParallaxBatch;
class ParallaxLayer;

// One picture of a parallax layer, at a position in level pixels.
class ParallaxElement : public g2d::BatchElement {
public:
    explicit ParallaxElement(g2d::Tile* tile);
    // Leaves its layer.
    void remove() override;
    // Stores the level position and its projection offsets.
    void setPosition(rt::Float px, rt::Float py);
    // Scales the tile to cover w x h, blended by the layer's scroll factors.
    void scaleTo(rt::Float w, rt::Float h);

    ParallaxLayer* layer = nullptr;
    rt::Float px = 0;  // level pixels
    rt::Float py = 0;
    rt::Float px0 = 0;  // projection offsets
    rt::Float py0 = 0;
    rt::Float cullX = 0;  // culling rectangle relative to the drawn position
    rt::Float cullY = 0;
    rt::Float cullW = 0;
    rt::Float cullH = 0;
};

class ParallaxLayer : public rt::Object {
public:
    using OnAdd = rt::Fn<void(ParallaxElement*, rt::Int)>;
    using Random = rt::Fn<rt::Int(rt::Int)>;

    ParallaxLayer(ParallaxBatch* parent, rt::Int prio) : prio(prio), parent(parent) {}
    ParallaxElement* alloc(g2d::Tile* tile);
    void add(ParallaxElement* e);
    void delete_(ParallaxElement* e);
    // Shuffled tiles along the row y from `from` to `to` (the span by default), spread evenly
    // over density times the length on screen.
    void hfill(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from = std::nullopt,
               std::optional<rt::Float> to = std::nullopt, rt::Float density = 1, Random random = nullptr,
               OnAdd onAdd = nullptr);
    void vfill(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from = std::nullopt,
               std::optional<rt::Float> to = std::nullopt, rt::Float density = 1, Random random = nullptr,
               OnAdd onAdd = nullptr);
    // Tiles with random gaps of minGap to maxGap pixels until `to`.
    void hfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                   std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random = nullptr);
    // Projects and culls every element.
    void update();
    // The screen size of one level pixel on each axis.
    rt::Float fx() const;
    rt::Float fy() const;

    rt::Float scrollX = 1;
    rt::Float scrollY = 1;
    rt::Int prio = 0;
    ParallaxBatch* parent = nullptr;
    ParallaxElement* first = nullptr;
    ParallaxElement* last = nullptr;
    rt::Float offsetX = 0;  // pixels added after the projection
    rt::Float offsetY = 0;

private:
    void fill(rt::Array<g2d::Tile*>* tiles, rt::Float across, rt::Float a, rt::Float b, rt::Float density,
              Random random, OnAdd onAdd, bool horizontal);
};

class ParallaxBatch : public libs::gfx::slib::HSpriteBatch {
public:
    // -- life cycle --
    static ParallaxBatch* create(g2d::Tile* tile, g2d::col::Bounds* bounds, Viewport* view,
                                 g2d::Object* parent = nullptr) {
        return (new ParallaxBatch(tile))->construct(bounds, view, parent);
    }
    explicit ParallaxBatch(g2d::Tile* tile) : HSpriteBatch(tile) {}

    // A new layer, kept in ascending priority (equal priorities in creation order).
    ParallaxLayer* createLayer(rt::Int prio, rt::Float scrollX = 1, rt::Float scrollY = 1);
    static rt::Int sortLayers(ParallaxLayer* a, ParallaxLayer* b) { return a->prio - b->prio; }
    // Updates the layers and draws all their elements, layer after layer.
    void sync(g2d::RenderContext* ctx) override;

    g2d::col::Bounds* bounds = nullptr;
    Viewport* view = nullptr;
    rt::Float vwid = 0;
    rt::Float vhei = 0;
    rt::Array<ParallaxLayer*>* layers = new rt::Array<ParallaxLayer*>();

protected:
    ParallaxBatch* construct(g2d::col::Bounds* bounds, Viewport* view, g2d::Object* parent);
};
