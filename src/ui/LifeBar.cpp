#include "ui/LifeBar.h"

#include <cmath>

#include "Assets.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/misc/Color.h"

namespace ui {

LifeBar::LifeBar(rt::Int col, rt::Int wid, rt::Int hei, libs::gfx::slib::HSpriteBatch* sb) {
    padding = 1;
    lastPause = 0;
    max = 1;
    lineCol = 0;
    lineAlpha = 1;
    this->col = col;
    this->wid = wid;
    this->hei = hei;
    this->sb = sb;
    outline = element(lineCol, lineAlpha);
    size(outline, wid, hei);
    bg = element(bgColor(col), 1);
    size(bg, innerWid(), innerHei());
    lastMax = element(0xFFFFFF, 0.75);
    size(lastMax, 0, innerHei());
    bar = element(col, 1);
    size(bar, innerWid(), innerHei());
    place();
}

void LifeBar::init(rt::Float max) { this->max = max; }

void LifeBar::destroy() {
    for (libs::gfx::slib::HSpriteBE* e : {outline, bg, bar, lastMax})
        if (e) e->remove();
    bg = nullptr;
    bar = nullptr;
}

void LifeBar::set_v(rt::Float v) {
    if (!bar) return;
    if (v != lastV) {
        lastPause = 12;
        if (bar->scaleX > lastMax->scaleX) lastMax->scaleX = bar->scaleX;
    }
    lastV = v;
    rt::Float ratio = v / max;
    ratio = ratio < 0 ? 0 : ratio > 1 ? 1 : ratio;
    size(bar, innerWid() * ratio, innerHei());
    size(lastMax, lastMax->scaleX * lastMax->t->width, innerHei());
}

void LifeBar::set_x(rt::Float v) {
    x = v;
    place();
}

void LifeBar::set_y(rt::Float v) {
    y = v;
    place();
}

void LifeBar::set_visible(bool v) {
    visible = v;
    for (libs::gfx::slib::HSpriteBE* e : {outline, bg, bar, lastMax})
        if (e) e->visible = v;
}

void LifeBar::update(rt::Float tmod) {
    if (!bar) return;
    if (lastPause > 0) {
        lastPause -= tmod;
        if (lastPause > 0) return;
    }
    rt::Float step = 0.08 * tmod;
    rt::Float d = bar->scaleX - lastMax->scaleX;
    if (std::abs(d) <= step)
        lastMax->scaleX = bar->scaleX;
    else
        lastMax->scaleX += d > 0 ? step : -step;
}

rt::Int LifeBar::bgColor(rt::Int col) {
    rt::Int r = (col >> 16) & 0xFF, g = (col >> 8) & 0xFF, b = col & 0xFF;
    rt::Int m = r > g ? r : g;
    if (b > m) m = b;
    return libs::misc::Color::brightnessInt(col & 0xFFFFFF, 0.3 - m / 255.0);
}

libs::gfx::slib::HSpriteBE* LifeBar::element(rt::Int color, rt::Float alpha) {
    auto* e = new libs::gfx::slib::HSpriteBE(sb, Assets::gameElements, u"white", 0);
    e->pivot->setCenterRatio(0, 0);
    e->updateTile();
    e->r = ((color >> 16) & 0xFF) / 255.0;
    e->g = ((color >> 8) & 0xFF) / 255.0;
    e->b = (color & 0xFF) / 255.0;
    e->a = alpha;
    return e;
}

void LifeBar::size(libs::gfx::slib::HSpriteBE* e, rt::Float w, rt::Float h) {
    e->scaleX = w / e->t->width;
    e->scaleY = h / e->t->height;
}

void LifeBar::place() {
    if (outline) {
        outline->x = x;
        outline->y = y;
    }
    for (libs::gfx::slib::HSpriteBE* e : {bg, bar, lastMax})
        if (e) {
            e->x = x + padding;
            e->y = y + padding;
        }
}

}  // namespace ui
