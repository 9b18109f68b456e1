#include "tool/Ligament.h"

#include <cmath>

#include "Assets.h"
#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Random.h"

namespace tool {

Ligament::Ligament(rt::Fn<rt::Float()> time) : gameTime(time) {
    offY = 0;
    curveDist = 80;
    offX = 0;
    parts = new rt::Array<libs::gfx::slib::HSpriteBE*>();
    oscilSpd = 0.01 + 0.01 * rt::Random::float01();
}

void Ligament::addPart(g2d::SpriteBatch* batch, const rt::String& group, rt::Float alpha,
                       std::optional<rt::Int> color) {
    libs::gfx::slib::SpriteLib* lib = Assets::gameElements;
    // A batch whose texture was released draws from the library's page again.
    if (batch->tile && batch->tile->innerTex && batch->tile->innerTex->isDisposed() && lib->pages->length() == 1)
        batch->tile->innerTex = (*lib->pages)[0]->innerTex;
    auto* p = new libs::gfx::slib::HSpriteBE(batch, lib, group, 0);
    p->pivot->setCenterRatio(0, 0.5);
    p->updateTile();
    p->a = alpha;
    rt::Float sign = (rt::Random::int32() & 1) == 0 ? 1 : -1;
    p->scaleY = sign * (0.5 + 0.5 * rt::Random::float01());
    if (color) {
        p->r = ((*color >> 16) & 0xFF) / 255.0;
        p->g = ((*color >> 8) & 0xFF) / 255.0;
        p->b = (*color & 0xFF) / 255.0;
    }
    parts->push(p);
}

void Ligament::finish() {
    visible = true;
    for (libs::gfx::slib::HSpriteBE* p : *parts) p->visible = true;
    initTime = gameTime();
}

void Ligament::render(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, rt::Float tension) {
    rt::Int n = parts->length();
    if (n < 2) return;
    rt::Float sx = x0 + offX, sy = y0 + offY;
    auto pointY = [&](rt::Float u, rt::Float c) { return (1 - u) * (1 - u) * sy + 2 * u * (1 - u) * c + u * u * y1; };
    for (rt::Int i = 0; i < n - 1; i++) {
        rt::Float t = gameTime();
        rt::Float g = (t - initTime) / GROWTH_FRAMES;
        g = g < 0 ? 0 : g > 1 ? 1 : g;
        rt::Float sway = std::cos(t * 3.14 * oscilSpd + offX + offY);
        rt::Float shiver = tension >= 1 ? 8 * std::cos(t * 0.8) : 0;
        rt::Float c = (sy + (y1 - sy) * 0.5) + (1 - tension) * curveDist * g + ((1 - tension) * 4 + 3) * sway + shiver;
        rt::Float u = static_cast<rt::Float>(i) / (n - 1), v = static_cast<rt::Float>(i + 1) / (n - 1);
        rt::Float ux = sx + (x1 - sx) * u, uy = pointY(u, c);
        rt::Float vx = sx + (x1 - sx) * v, vy = pointY(v, c);
        libs::gfx::slib::HSpriteBE* p = (*parts)[i];
        p->x = ux;
        p->y = uy;
        p->rotation = std::atan2(vy - uy, vx - ux);
        p->scaleX = std::hypot(vx - ux, vy - uy) / p->t->width;
    }
}

void Ligament::dispose() {
    if (!parts) return;
    for (libs::gfx::slib::HSpriteBE* p : *parts) p->remove();
    parts = nullptr;
}

BrambleLigament::BrambleLigament(g2d::SpriteBatch* batch, rt::Int count, rt::Int type, rt::Float alpha,
                                 rt::Fn<rt::Float()> time)
    : Ligament(time) {
    for (rt::Int i = 0; i < count; i++) {
        rt::Int k = rt::Random::intBelow(5);
        addPart(batch, u"ligamentBramble" + rt::String::ofInt(variant(type, k)), alpha, std::nullopt);
    }
    finish();
}

rt::Int BrambleLigament::variant(rt::Int type, rt::Int k) {
    switch (type) {
    case 1: return k == 0 ? 8 : 7;
    case 2: return k == 0 ? 2 : 1;
    case 3: return k <= 2 ? 3 + k : 6;
    default: return 1;
    }
}

HomunculusLigament::HomunculusLigament(g2d::SpriteBatch* batch, rt::Int count, std::optional<rt::Int> color,
                                       rt::Float alpha, rt::Fn<rt::Float()> time)
    : Ligament(time) {
    for (rt::Int i = 0; i < count; i++) addPart(batch, u"ceilTurretLink", alpha, color);
    finish();
}

}  // namespace tool
