#include "ParallaxGroup.h"

#include <algorithm>
#include <cmath>

#include "Parallax.h"
#include "g2d/Tile.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/Vector.h"
#include "libs/RandDeck.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Game.h"

namespace {

rt::Float sign(rt::Float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
rt::Int roundHalfUp(rt::Float v) { return static_cast<rt::Int>(std::floor(v + 0.5)); }

}  // namespace

// -- content --

void ParallaxGroup::parallaxAdd(rt::Float x, rt::Float y, g2d::Tile* tile) {
    content->add(roundHalfUp(fx() * x), roundHalfUp(fy() * y), tile, curColor->x, curColor->y, curColor->z,
                 curColor->w);
}

void ParallaxGroup::parallaxAddScaleTo(rt::Float x, rt::Float y, g2d::Tile* tile, rt::Int w, rt::Int h) {
    rt::Float W = bounds->xMax - bounds->xMin, H = bounds->yMax - bounds->yMin;
    rt::Float sx = (1 - scrollX) * (vwid * w / W) / tile->width + scrollX * w / tile->width;
    rt::Float sy = (1 - scrollY) * (vhei * h / H) / tile->height + scrollY * h / tile->height;
    content->addTransform(roundHalfUp(fx() * x), roundHalfUp(fy() * y), sx, sy, 0, curColor, tile);
}

rt::Array<rt::Int>* ParallaxGroup::drawUntil(rt::Array<g2d::Tile*>* tiles, rt::Float length, const Random& random,
                                              bool widths, rt::Float& sum) {
    auto* out = new rt::Array<rt::Int>();
    sum = 0;
    if (length <= 0 || tiles->length() == 0) return out;
    auto* deck = new libs::RandDeck<rt::Int>(random ? random : Random(libs::gfx::slib::SpriteLib::defaultRandom));
    for (rt::Int i = 0; i < tiles->length(); i++) deck->push(i);
    deck->shuffle();
    while (sum < length) {
        rt::Int i = deck->pop();
        out->push(i);
        sum += widths ? (*tiles)[i]->width : (*tiles)[i]->height;
    }
    return out;
}

void ParallaxGroup::hfill(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                          std::optional<rt::Float> to, rt::Float density, Random random, OnAdd onAdd,
                          rt::Float autoScroll) {
    autoScrollX = autoScroll;
    rt::Float a = from ? *from : bounds->xMin, b = to ? *to : bounds->xMax;
    rt::Float f = fx();
    rt::Float L = std::abs(b - a) * f;
    rt::Float sum = 0;
    rt::Array<rt::Int>* drawn = drawUntil(tiles, L * density, random, true, sum);
    rt::Float gap = drawn->length() > 0 ? std::max<rt::Float>(0, (L - sum) / drawn->length()) : 0;
    rt::Float dir = a < b ? 1 : -1;
    rt::Float c = a;
    rt::Int passes = autoScroll != 0 ? 2 : 1;
    for (rt::Int pass = 0; pass < passes; pass++) {
        if (pass == 1) {
            maxOffsetX = sum * sign(autoScroll);
            if (autoScroll > 0) {
                originX = sum;
                curOffsetX = -sum;
            }
        }
        for (rt::Int i : *drawn) {
            g2d::Tile* t = (*tiles)[i];
            parallaxAdd(c, y, t);
            if (onAdd) onAdd(c, y, i);
            c += (t->width + gap) * dir / f;
        }
    }
}

void ParallaxGroup::vfill(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from,
                          std::optional<rt::Float> to, rt::Float density, Random random, OnAdd onAdd, rt::Float xStep,
                          rt::Float autoScroll) {
    autoScrollY = autoScroll;
    rt::Float a = from ? *from : bounds->yMin, b = to ? *to : bounds->yMax;
    rt::Float f = fy();
    rt::Float L = std::abs(b - a) * f;
    rt::Float sum = 0;
    rt::Array<rt::Int>* drawn = drawUntil(tiles, L * density, random, false, sum);
    rt::Float gap = drawn->length() > 0 ? std::max<rt::Float>(0, (L - sum) / drawn->length()) : 0;
    rt::Float dir = a < b ? 1 : -1;
    rt::Float c = a;
    rt::Int passes = autoScroll != 0 ? 2 : 1;
    for (rt::Int pass = 0; pass < passes; pass++) {
        if (pass == 1) {
            maxOffsetY = sum * sign(autoScroll);
            if (autoScroll > 0) {
                originY = sum;
                curOffsetY = -sum;
            }
        }
        for (rt::Int i : *drawn) {
            g2d::Tile* t = (*tiles)[i];
            x += xStep / fx();
            parallaxAdd(x, c, t);
            if (onAdd) onAdd(x, c, i);
            c += (t->height + gap) * dir / f;
        }
    }
}

void ParallaxGroup::hfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                              std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random,
                              OnAdd onAdd, rt::Float autoScroll, g2d::Tile* specialTile) {
    autoScrollX = autoScroll;
    if (!random) random = libs::gfx::slib::SpriteLib::defaultRandom;
    rt::Float a = from ? *from : bounds->xMin, b = to ? *to : bounds->xMax;
    rt::Float f = fx();
    rt::Float dir = a < b ? 1 : -1;
    auto* deck = new libs::RandDeck<rt::Int>(random);
    for (rt::Int i = 0; i < tiles->length(); i++) deck->push(i);
    deck->shuffle();
    auto* indices = new rt::Array<rt::Int>();
    auto* gaps = new rt::Array<rt::Int>();
    if (tiles->length() > 0)
        for (rt::Float c = a; dir > 0 ? c < b : c > b;) {
            rt::Int i = deck->pop();
            rt::Int g = random(maxGap - minGap) + minGap;
            indices->push(i);
            gaps->push(g);
            c += ((*tiles)[i]->width + g) * dir / f;
        }
    rt::Int special = specialTile ? random(indices->length()) : -1;
    rt::Float c = a;
    rt::Float T = 0;
    auto lay = [&] {
        for (rt::Int k = 0; k < indices->length(); k++) {
            rt::Int i = (*indices)[k];
            g2d::Tile* t = (k + 1 == special) ? specialTile : (*tiles)[i];
            parallaxAdd(c, y, t);
            if (onAdd) onAdd(c, y, i);
            c += ((*tiles)[i]->width + (*gaps)[k]) * dir / f;
            T += t->width + (*gaps)[k];
        }
    };
    lay();
    if (autoScroll > 0) {
        originX = T;
        curOffsetX = -T;
    }
    if (autoScroll != 0) {
        maxOffsetX = T * sign(autoScroll);
        lay();
    }
}

void ParallaxGroup::vfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from,
                              std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random,
                              OnAdd onAdd, rt::Float autoScroll) {
    autoScrollY = autoScroll;
    if (!random) random = libs::gfx::slib::SpriteLib::defaultRandom;
    rt::Float a = from ? *from : bounds->yMin, b = to ? *to : bounds->yMax;
    rt::Float f = fy();
    rt::Float dir = a < b ? 1 : -1;
    rt::Float L = std::abs(b - a) * f;
    rt::Float T = 0;
    rt::Float c = a;
    auto* deck = new libs::RandDeck<rt::Int>(random);
    for (rt::Int i = 0; i < tiles->length(); i++) deck->push(i);
    deck->shuffle();
    auto* indices = new rt::Array<rt::Int>();
    auto* gaps = new rt::Array<rt::Int>();
    while (tiles->length() > 0 && L > T) {
        rt::Int i = deck->pop();
        rt::Int g = random(maxGap - minGap) + minGap;
        g2d::Tile* t = (*tiles)[i];
        parallaxAdd(x, c, t);
        if (onAdd) onAdd(x, c, i);
        c += (t->height + g) * dir / f;
        T += t->height + g;
        if (autoScroll != 0) {
            indices->push(i);
            gaps->push(g);
        }
    }
    if (autoScroll != 0) {
        maxOffsetY = T * sign(autoScroll);
        if (autoScroll > 0) {
            originY = T;
            curOffsetY = -T;
        }
        for (rt::Int k = 0; k < indices->length(); k++) {
            g2d::Tile* t = (*tiles)[(*indices)[k]];
            parallaxAdd(x, c, t);
            if (onAdd) onAdd(x, c, (*indices)[k]);
            c += (t->height + (*gaps)[k]) * dir / f;
        }
    }
}

// -- per frame --

rt::Float ParallaxGroup::step(rt::Float speed, rt::Float scroll, rt::Float offset, rt::Float wrap,
                              rt::Float origin) {
    rt::Float tmod = pr::Game::ME ? pr::Game::ME->tmod : 1;
    rt::Float o = speed * scroll * tmod + offset;
    if (std::abs(o + origin) >= std::abs(wrap)) o = sign(speed) * (std::abs(o + origin) - std::abs(wrap)) - origin;
    return o;
}

void ParallaxGroup::calcAbsPos() {
    if (autoScrollX != 0) curOffsetX = step(autoScrollX, scrollX, curOffsetX, maxOffsetX, originX);
    if (autoScrollY != 0) curOffsetY = step(autoScrollY, scrollY, curOffsetY, maxOffsetY, originY);
    rt::Float W = bounds->xMax - bounds->xMin, H = bounds->yMax - bounds->yMin;
    rt::Float ax = view->x + vwid * (x / W) - vwid / 2;
    rt::Float ay = view->y + vhei * (y / H) - vhei / 2;
    rt::Float sy = scrollY, oy = curOffsetY;
    if (scrollMaxY != 0) {
        if (ay > scrollMaxY - H * (1 - levelY))
            sy = 0;
        else
            oy = curOffsetY - scrollY * (H - scrollMaxY);
    }
    rt::Float px = std::floor(ax + (x - ax) * scrollX + 0.5) + curOffsetX;
    rt::Float py = std::floor(ay + (y - ay) * sy + 0.5) + oy;
    if (limitBounds) {
        px = std::min(std::max(px, limitBounds->xMin), limitBounds->xMax);
        py = std::min(std::max(py, limitBounds->yMin), limitBounds->yMax);
    }
    rt::Float ox = x, oyPos = y;
    bool changed = posChanged;
    x = px;
    y = py;
    posChanged = true;
    g2d::QuadTileGroup::calcAbsPos();
    x = ox;
    y = oyPos;
    posChanged = changed;
}

rt::Float ParallaxGroup::fx() const {
    rt::Float W = bounds->xMax - bounds->xMin;
    return vwid / W + scrollX * (1 - vwid / W);
}

rt::Float ParallaxGroup::fy() const {
    rt::Float H = bounds->yMax - bounds->yMin;
    return vhei / H + scrollY * (1 - vhei / H);
}

ParallaxGroup* ParallaxGroup::construct(g2d::col::Bounds* bounds, Viewport* view, rt::Float scrollX,
                                        rt::Float scrollY, g2d::Object* parent, g2d::col::Bounds* limitBounds,
                                        rt::Int scrollMaxY, rt::Float levelX, rt::Float levelY) {
    g2d::QuadTileGroup::construct(parent);
    this->bounds = bounds;
    this->view = view;
    this->scrollX = scrollX;
    this->scrollY = scrollY;
    this->limitBounds = limitBounds;
    this->scrollMaxY = scrollMaxY;
    this->levelX = levelX;
    this->levelY = levelY;
    vwid = Viewport::get_NATIVE_WIDTH();
    vhei = Viewport::get_NATIVE_HEIGHT();
    return this;
}
