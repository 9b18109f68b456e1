#include "ParallaxBatch.h"

#include <algorithm>
#include <cmath>

#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Vector.h"
#include "libs/RandDeck.h"
#include "libs/gfx/slib/SpriteLib.h"

namespace {

rt::Float roundHalfUp(rt::Float v) { return std::floor(v + 0.5); }

}  // namespace

// -- elements --

ParallaxElement::ParallaxElement(g2d::Tile* tile) : g2d::BatchElement(tile) {
    cullX = tile->dx;
    cullY = tile->dy;
    cullW = tile->width;
    cullH = tile->height;
}

void ParallaxElement::remove() {
    if (layer) layer->delete_(this);
}

void ParallaxElement::setPosition(rt::Float px, rt::Float py) {
    ParallaxBatch* b = layer->parent;
    this->px = px;
    this->py = py;
    px0 = b->vwid * (px / (b->bounds->xMax - b->bounds->xMin)) - b->vwid / 2;
    py0 = b->vhei * (py / (b->bounds->yMax - b->bounds->yMin)) - b->vhei / 2;
}

void ParallaxElement::scaleTo(rt::Float w, rt::Float h) {
    ParallaxBatch* b = layer->parent;
    rt::Float W = b->bounds->xMax - b->bounds->xMin, H = b->bounds->yMax - b->bounds->yMin;
    rt::Float s = layer->scrollX;
    scaleX = (1 - s) * (b->vwid * w / W) / t->width + s * w / t->width;
    s = layer->scrollY;
    scaleY = (1 - s) * (b->vhei * h / H) / t->height + s * h / t->height;
    cullX = t->dx * scaleX;
    cullY = t->dy * scaleY;
    cullW = t->width * scaleX;
    cullH = t->height * scaleY;
}

// -- layers --

ParallaxElement* ParallaxLayer::alloc(g2d::Tile* tile) {
    auto* e = new ParallaxElement(tile);
    add(e);
    return e;
}

void ParallaxLayer::add(ParallaxElement* e) {
    e->layer = this;
    e->batch = parent;
    e->prev = last;
    e->next = nullptr;
    if (last)
        last->next = e;
    else
        first = e;
    last = e;
}

void ParallaxLayer::delete_(ParallaxElement* e) {
    if (e->prev)
        e->prev->next = e->next;
    else if (first == e)
        first = static_cast<ParallaxElement*>(e->next);
    if (e->next)
        e->next->prev = e->prev;
    else if (last == e)
        last = static_cast<ParallaxElement*>(e->prev);
    e->batch = nullptr;
    e->layer = nullptr;
}

rt::Float ParallaxLayer::fx() const {
    rt::Float W = parent->bounds->xMax - parent->bounds->xMin;
    return parent->vwid / W + scrollX * (1 - parent->vwid / W);
}

rt::Float ParallaxLayer::fy() const {
    rt::Float H = parent->bounds->yMax - parent->bounds->yMin;
    return parent->vhei / H + scrollY * (1 - parent->vhei / H);
}

void ParallaxLayer::fill(rt::Array<g2d::Tile*>* tiles, rt::Float across, rt::Float a, rt::Float b, rt::Float density,
                         Random random, OnAdd onAdd, bool horizontal) {
    rt::Float f = horizontal ? fx() : fy();
    rt::Float L = std::abs(b - a) * f;
    auto size = [horizontal](g2d::Tile* t) { return horizontal ? t->width : t->height; };
    auto* drawn = new rt::Array<rt::Int>();
    rt::Float sum = 0;
    if (L * density > 0 && tiles->length() > 0) {
        auto* deck = new libs::RandDeck<rt::Int>(random ? random : Random(libs::gfx::slib::SpriteLib::defaultRandom));
        for (rt::Int i = 0; i < tiles->length(); i++) deck->push(i);
        deck->shuffle();
        while (sum < L * density) {
            rt::Int i = deck->pop();
            drawn->push(i);
            sum += size((*tiles)[i]);
        }
    }
    rt::Float gap = drawn->length() > 0 ? std::max<rt::Float>(0, (L - sum) / drawn->length()) : 0;
    rt::Float dir = a < b ? 1 : (a > b ? -1 : 1);
    rt::Float c = a;
    for (rt::Int i : *drawn) {
        ParallaxElement* e = alloc((*tiles)[i]);
        if (horizontal)
            e->setPosition(c, across);
        else
            e->setPosition(across, c);
        if (onAdd) onAdd(e, i);
        c += (gap + size((*tiles)[i])) * dir / f;
    }
}

void ParallaxLayer::hfill(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                          std::optional<rt::Float> to, rt::Float density, Random random, OnAdd onAdd) {
    fill(tiles, y, from ? *from : parent->bounds->xMin, to ? *to : parent->bounds->xMax, density, random, onAdd, true);
}

void ParallaxLayer::vfill(rt::Array<g2d::Tile*>* tiles, rt::Float x, std::optional<rt::Float> from,
                          std::optional<rt::Float> to, rt::Float density, Random random, OnAdd onAdd) {
    fill(tiles, x, from ? *from : parent->bounds->yMin, to ? *to : parent->bounds->yMax, density, random, onAdd,
         false);
}

void ParallaxLayer::hfillRand(rt::Array<g2d::Tile*>* tiles, rt::Float y, std::optional<rt::Float> from,
                              std::optional<rt::Float> to, rt::Int minGap, rt::Int maxGap, Random random) {
    if (!random) random = libs::gfx::slib::SpriteLib::defaultRandom;
    if (tiles->length() == 0) return;
    rt::Float a = from ? *from : parent->bounds->xMin, b = to ? *to : parent->bounds->xMax;
    rt::Float f = fx();
    rt::Float dir = a < b ? 1 : -1;
    auto* deck = new libs::RandDeck<rt::Int>(random);
    for (rt::Int i = 0; i < tiles->length(); i++) deck->push(i);
    deck->shuffle();
    for (rt::Float x = a; dir > 0 ? x < b : x > b;) {
        g2d::Tile* t = (*tiles)[deck->pop()];
        alloc(t)->setPosition(x, y);
        rt::Int g = random(maxGap - minGap) + minGap;
        x += (t->width + g) * dir / f;
    }
}

void ParallaxLayer::update() {
    Viewport* v = parent->view;
    rt::Float left = v->x - (v->wid / 2) - 100, right = v->x + (v->wid / 2) + 100;
    rt::Float top = v->y - (v->hei / 2) - 100, bottom = v->y + (v->hei / 2) + 100;
    for (g2d::BatchElement* be = first; be; be = be == last ? nullptr : be->next) {
        auto* e = static_cast<ParallaxElement*>(be);
        rt::Float cx = v->x + e->px0, cy = v->y + e->py0;
        e->x = roundHalfUp(cx + (e->px - cx) * scrollX + offsetX);
        e->y = roundHalfUp(cy + (e->py - cy) * scrollY + offsetY);
        rt::Float x0 = e->x + e->cullX, y0 = e->y + e->cullY;
        e->visible = x0 <= right && x0 + e->cullW >= left && y0 <= bottom && y0 + e->cullH >= top;
    }
}

// -- batch --

ParallaxLayer* ParallaxBatch::createLayer(rt::Int prio, rt::Float scrollX, rt::Float scrollY) {
    auto* l = new ParallaxLayer(this, prio);
    l->scrollX = scrollX;
    l->scrollY = scrollY;
    layers->push(l);
    layers->sort(sortLayers);
    return l;
}

void ParallaxBatch::sync(g2d::RenderContext* ctx) {
    if (layers->length() == 0) {
        first = last = nullptr;
        HSpriteBatch::sync(ctx);
        return;
    }
    ParallaxElement* tail = nullptr;
    first = last = nullptr;
    for (ParallaxLayer* l : *layers) {
        l->update();
        if (!l->first) continue;
        if (tail) {
            tail->next = l->first;
            l->first->prev = tail;
        } else {
            first = l->first;
        }
        tail = l->last;
    }
    last = tail;
    HSpriteBatch::sync(ctx);
    for (ParallaxLayer* l : *layers)
        if (l->first) {
            l->first->prev = nullptr;
            l->last->next = nullptr;
        }
}

ParallaxBatch* ParallaxBatch::construct(g2d::col::Bounds* bounds, Viewport* view, g2d::Object* parent) {
    HSpriteBatch::construct(parent);
    color->set(1, 1, 1, 1);
    syncOnlyIfVisible = true;
    this->bounds = bounds;
    this->view = view;
    vwid = Viewport::get_NATIVE_WIDTH();
    vhei = Viewport::get_NATIVE_HEIGHT();
    return this;
}
