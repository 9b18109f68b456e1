#include "tool/OnionSkin.h"

#include <cmath>

#include "Const.h"
#include "FxLevel.h"
#include "g2d/BlendMode.h"
#include "g2d/Tile.h"
#include "g3d/ColorAdjust.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Clock.h"
#include "rt/Random.h"

namespace tool {

namespace {

// A copy of the sprite's current frame with its pivot.
g2d::Tile* frameOf(libs::gfx::slib::HSprite* spr) {
    libs::gfx::slib::FrameData* fd = spr->frameData;
    g2d::Tile* t = nullptr;
    if (!spr->destroyed && spr->lib && !spr->groupName.isNull() && fd)
        t = spr->lib->getTile(spr->groupName, spr->frame);
    else
        t = spr->rawTile->clone();
    libs::gfx::slib::SpritePivot* pv = spr->pivot;
    if (pv->isUndefined) return t;
    if (pv->usingFactor) {
        t->dx = -static_cast<rt::Int>(fd ? pv->centerFactorX * fd->realWid + fd->realX : pv->centerFactorX * t->width);
        t->dy = -static_cast<rt::Int>(fd ? pv->centerFactorY * fd->realHei + fd->realY : pv->centerFactorY * t->height);
    } else {
        t->dx = -static_cast<rt::Int>(fd ? pv->coordX + fd->realX : pv->coordX);
        t->dy = -static_cast<rt::Int>(fd ? pv->coordY + fd->realY : pv->coordY);
    }
    return t;
}

}  // namespace

OnionSkin* OnionSkin::construct(FxLevel* lvl) {
    onKill = [] {};
    onUpdate = [] {};
    g2d::Bitmap::construct(nullptr);
    color = new g3d::Vector(1, 1, 1, 1);
    tile = nullptr;
    level = lvl;
    if (level->scroller) level->scroller->addChildAt(this, Const::DP_ROOM_BACK_FX);
    additionnalShaders = new rt::Array<gsl::Shader*>();
    return this;
}

void OnionSkin::dispose() {
    remove();
    level = nullptr;
}

void OnionSkin::alloc(FxLevel* level, rt::Int count) {
    if (level->onionSkins)
        for (OnionSkin* s : *level->onionSkins) s->dispose();
    auto* pool = new rt::Array<OnionSkin*>();
    for (rt::Int i = 0; i < count; i++) pool->push(create(level));
    level->onionSkins = pool;
}

OnionSkin* OnionSkin::getOne(FxLevel* level) {
    rt::Array<OnionSkin*>* pool = level->onionSkins;
    if (!pool || pool->isEmpty()) return nullptr;
    OnionSkin* oldest = nullptr;
    for (OnionSkin* s : *pool) {
        if (!s->visible) return s;
        if (!oldest || s->createTime < oldest->createTime) oldest = s;
    }
    return oldest;
}

OnionSkin* OnionSkin::fromEntity(FxLevel* level, libs::gfx::slib::HSprite* spr, rt::Float moveDx, rt::Float moveDy,
                                 g2d::Tile* tile, std::optional<rt::Int> color, rt::Float alpha, rt::Float lifeS,
                                 bool randomMove, bool glow, rt::Float glowAlpha) {
    OnionSkin* s = getOne(level);
    if (!tile) tile = frameOf(spr);
    s->init(tile, lifeS);
    if (randomMove) {
        rt::Float r1 = rt::Random::float01();
        rt::Float r2 = rt::Random::float01();
        rt::Float r3 = rt::Random::float01();
        s->dx = moveDx * 24 * (0.05 + 0.05 * r1);
        s->dy = moveDy * 24 * (0.05 + 0.05 * r2);
        s->ds = -(0.005 + 0.007 * r3);
    }
    s->setPosition(spr->get_x(), spr->get_y());
    s->set_scaleX(spr->get_scaleX());
    s->set_scaleY(spr->get_scaleY());
    if (color) {
        rt::Int c = *color;
        if (glow) {
            s->color = new g3d::Vector(1, 1, 1, 1);
            s->blendMode = g2d::BlendMode::Alpha;
            s->maxAlpha = alpha;
            g3d::ColorAdjust adjust;
            adjust.gain = g3d::ColorAdjust::Gain{c, glowAlpha};
            s->adjustColor(adjust);
        } else {
            s->set_colorMatrix(nullptr);
            s->blendMode = g2d::BlendMode::Add;
            s->maxAlpha = 1;
            s->color = new g3d::Vector(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                       std::trunc(alpha * 255) / 255);
        }
    }
    return s;
}

void OnionSkin::init(g2d::Tile* t, rt::Float lifeS) {
    createTime = rt::Clock::stamp();
    dx = dy = ds = 0;
    frict = 0.96;
    alpha = maxAlpha = 1;
    blendMode = g2d::BlendMode::Add;
    color = new g3d::Vector(1, 1, 1, 1);
    tile = t;
    set_visible(true);
    curLifeF = maxLifeF = lifeS * 60;
    cleanAdditionnalShaders();
}

void OnionSkin::cleanAdditionnalShaders() {
    for (gsl::Shader* s : *additionnalShaders) removeShader(s);
    additionnalShaders = new rt::Array<gsl::Shader*>();
}

void OnionSkin::addAdditionnalShader(gsl::Shader* s) {
    superAddShader(s);
    additionnalShaders->push(s);
}

void OnionSkin::setCenterRatio(rt::Float rx, rt::Float ry) {
    tile->dx = -static_cast<rt::Int>(rx * tile->width);
    tile->dy = -static_cast<rt::Int>(ry * tile->height);
}

void OnionSkin::update(rt::Float tmod) {
    set_visible(true);
    alpha = curLifeF / maxLifeF * maxAlpha;
    set_scaleX(get_scaleX() * (1 + ds * tmod));
    set_scaleY(get_scaleY() * (1 + ds * tmod));
    setPosition(get_x() + dx * tmod, get_y() + dy * tmod);
    rt::Float f = std::pow(frict, tmod);
    dx *= f;
    dy *= f;
    ds *= std::pow(0.96, tmod);
    onUpdate();
    curLifeF -= tmod;
    if (curLifeF <= 0) {
        set_visible(false);
        onKill();
    }
}

}  // namespace tool
