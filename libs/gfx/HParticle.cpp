#include "libs/gfx/HParticle.h"

#include <algorithm>
#include <cmath>

#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/_HParticle/HParticleNode.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "rt/Random.h"

namespace libs::gfx {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(std::trunc(v)); }

// A colour channel of 0 .. 255 as a vertex colour factor.
rt::Float channel(rt::Float v) { return std::round(v) / 255.0; }

}  // namespace

HParticle::HParticle(ParticlePool* pool, g2d::Tile* tile, rt::Int fps, rt::Float x, rt::Float y)
    : g2d::BatchElement(tile), pool(pool), fps(fps) {
    poolNode = new _HParticle::HParticleNode(this);
    reset(nullptr, nullptr, x, y);
    initAsKilled();
}

void HParticle::reset(g2d::SpriteBatch* sb, g2d::Tile* tile, rt::Float x, rt::Float y, rt::Float gravityFactor) {
    if (tile) {
        // The particle's tile is its own: the caller's tile is copied, never kept.
        t->innerTex = tile->innerTex;
        t->u = tile->u;
        t->v = tile->v;
        t->u2 = tile->u2;
        t->v2 = tile->v2;
        t->dx = tile->dx;
        t->dy = tile->dy;
        t->x = tile->x;
        t->y = tile->y;
        t->width = tile->width;
        t->height = tile->height;
    }
    this->x = x;
    this->y = y;
    if (batch != sb) {
        if (batch) batch->delete_(this);
        if (sb) sb->add(this);
    }
    dx = dy = 0;
    da = 0;
    ds = dsX = dsY = 0;
    dsFrict = 1;
    scaleMul = scaleXMul = scaleYMul = 1;
    dr = 0;
    frictX = frictY = 1;
    gx = gy = 0;
    bounceMul = 0.85;
    bounds = DEFAULT_BOUNDS;
    groundY = std::numeric_limits<rt::Float>::quiet_NaN();
    groupId = rt::String();
    fadeOutSpeed = 0.1;
    maxAlpha = 1;
    alphaFlicker = 0;
    this->gravityFactor = gravityFactor;
    rLifeF = maxLifeF = fps * 1.0;
    delayF = 0;
    onStart = nullptr;
    onBounce = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
    pixel = false;
    killOnLifeOut = false;
    fromColor = 0;
    dColor = rColor = std::numeric_limits<rt::Float>::quiet_NaN();
    data0 = data1 = data2 = data3 = data4 = data5 = data6 = data7 = std::numeric_limits<rt::Float>::quiet_NaN();
    animLib = nullptr;
    animId = rt::String();
    animXr = animYr = 0.5;
    scaleX = scaleY = 1;
    rotation = 0;
    r = g = b = a = 1;
    visible = true;
    killed = false;
    t->dx = -trunc(t->width * 0.5);
    t->dy = -trunc(t->height * 0.5);
}

void HParticle::kill() {
    if (killed) return;
    if (onKill) {
        rt::Fn<void()> cb = onKill;
        onKill = nullptr;
        cb();
        if (killed) return;  // the callback killed it already
    }
    becomeKilled();
    if (pool) pool->free(this);
}

void HParticle::initAsKilled() {
    if (!killed) becomeKilled();
}

void HParticle::becomeKilled() {
    a = 0;
    rLifeF = maxLifeF = 0;
    delayF = 0;
    killed = true;
    visible = false;
}

void HParticle::dispose() {
    if (batch) batch->delete_(this);
    bounds = nullptr;
    pool = nullptr;
    poolNode = nullptr;
}

HParticle* HParticle::clone() {
    auto* c = new HParticle();
    // Everything the particle is made of, field by field; what it points at outside itself
    // (pool, batch, libraries, callbacks) is not part of a copy's own state.
    c->x = x;
    c->y = y;
    c->scaleX = scaleX;
    c->scaleY = scaleY;
    c->rotation = rotation;
    c->r = r;
    c->g = g;
    c->b = b;
    c->a = a;
    c->visible = visible;
    c->t = t ? t->clone() : nullptr;
    c->poolIdx = poolIdx;
    c->dx = dx;
    c->dy = dy;
    c->da = da;
    c->ds = ds;
    c->dsX = dsX;
    c->dsY = dsY;
    c->dsFrict = dsFrict;
    c->scaleMul = scaleMul;
    c->scaleXMul = scaleXMul;
    c->scaleYMul = scaleYMul;
    c->dr = dr;
    c->frictX = frictX;
    c->frictY = frictY;
    c->gx = gx;
    c->gy = gy;
    c->bounceMul = bounceMul;
    if (bounds) {
        c->bounds = new g2d::col::Bounds();
        c->bounds->load(bounds);
    }
    c->groundY = groundY;
    c->groupId = groupId;
    c->fadeOutSpeed = fadeOutSpeed;
    c->maxAlpha = maxAlpha;
    c->alphaFlicker = alphaFlicker;
    c->gravityFactor = gravityFactor;
    c->rLifeF = rLifeF;
    c->maxLifeF = maxLifeF;
    c->delayF = delayF;
    c->onStart = onStart;
    c->onBounce = onBounce;
    c->onUpdate = onUpdate;
    c->onKill = onKill;
    c->pixel = pixel;
    c->killOnLifeOut = killOnLifeOut;
    c->killed = killed;
    c->userData = userData;
    c->fromColor = fromColor;
    c->toColor = toColor;
    c->dColor = dColor;
    c->rColor = rColor;
    c->data0 = data0;
    c->data1 = data1;
    c->data2 = data2;
    c->data3 = data3;
    c->data4 = data4;
    c->data5 = data5;
    c->data6 = data6;
    c->data7 = data7;
    c->fps = fps;
    c->batchGroup = batchGroup;
    c->animLib = animLib;
    c->animId = animId;
    c->animCursor = animCursor;
    c->animXr = animXr;
    c->animYr = animYr;
    c->animLoop = animLoop;
    c->animStop = animStop;
    c->animSpd = animSpd;
    c->poolNode = new _HParticle::HParticleNode(c);
    return c;
}

rt::String HParticle::toString() const {
    return u"HPart@" + rt::String::ofFloat(x) + u"," + rt::String::ofFloat(y) + u" (lifeS=" +
           rt::String::ofFloat(rLifeF / fps) + u")";
}

void HParticle::updatePart(rt::Float tmod) {
    delayF = std::max(0.0, delayF - tmod);
    visible = delayF <= 0 && !killed;
    if (killed || delayF > 0) return;

    if (onStart) {
        rt::Fn<void()> cb = onStart;
        onStart = nullptr;
        cb();
    }

    if (animLib && !animId.isNull()) {
        rt::Int len = showAnimFrame()->anim->length();
        animCursor += animSpd * tmod;
        if (animCursor >= len) {
            if (animLoop) {
                animCursor -= len;
            } else if (animStop) {
                animLib = nullptr;  // the last frame stays shown
                animId = rt::String();
            } else {
                animLib = nullptr;
                animId = rt::String();
                animCursor = 0;
                kill();
            }
        }
    }
    if (killed) return;

    dx += gx * tmod;
    dy += gy * gravityFactor * tmod;
    x += dx * tmod;
    y += dy * tmod;
    if (frictX == frictY) {
        rt::Float f = optimPow(frictX, tmod);
        dx *= f;
        dy *= f;
    } else {
        dx *= optimPow(frictX, tmod);
        dy *= optimPow(frictY, tmod);
    }
    if (!std::isnan(groundY) && dy > 0 && y >= groundY) {
        dy = -dy * bounceMul;
        y = groundY - 1;
        if (onBounce) onBounce();
    }
    if (killed) return;

    rotation += dr * tmod;
    scaleX += (ds + dsX) * tmod;
    scaleY += (ds + dsY) * tmod;
    rt::Float both = optimPow(scaleMul, tmod);
    scaleX *= both * optimPow(scaleXMul, tmod);
    scaleY *= both * optimPow(scaleYMul, tmod);
    rt::Float sf = optimPow(dsFrict, tmod);
    ds *= sf;
    dsX *= sf;
    dsY *= sf;

    if (!std::isnan(rColor)) {
        rColor = std::clamp(rColor + dColor * tmod, 0.0, 1.0);
        rt::Int fr = fromColor >> 16, fg = (fromColor >> 8) & 0xFF, fb = fromColor & 0xFF;
        rt::Int tr = toColor >> 16, tg = (toColor >> 8) & 0xFF, tb = toColor & 0xFF;
        r = channel(fr + (tr - fr) * rColor);
        g = channel(fg + (tg - fg) * rColor);
        b = channel(fb + (tb - fb) * rColor);
    }

    if (rLifeF > 0 && da != 0) {
        a += da * tmod;
        if (a > maxAlpha) {
            a = maxAlpha;
            da = 0;
        }
    }
    rLifeF -= tmod;
    if (rLifeF <= 0)
        a -= fadeOutSpeed * tmod;
    else if (alphaFlicker > 0)
        a = std::clamp(a + alphaFlicker * rt::Random::float01() * sign(), 0.0, maxAlpha);

    if (rLifeF > 0 || (a > 0 && !killOnLifeOut)) {
        if (bounds && (x < bounds->xMin || x >= bounds->xMax || y < bounds->yMin || y >= bounds->yMax))
            kill();
        else if (onUpdate)
            onUpdate(this);
    } else {
        kill();
    }
}

void HParticle::playAnimAndKill(slib::SpriteLib* lib, rt::String group, rt::Float spd) {
    playAnim(lib, group, spd, false, false);
}

void HParticle::playAnimLoop(slib::SpriteLib* lib, rt::String group, rt::Float spd) {
    playAnim(lib, group, spd, true, animStop);
}

void HParticle::playAnimAndStop(slib::SpriteLib* lib, rt::String group, rt::Float spd) {
    playAnim(lib, group, spd, animLoop, true);
}

void HParticle::playAnim(slib::SpriteLib* lib, rt::String group, rt::Float spd, bool loop, bool stop) {
    animLib = lib;
    animId = group;
    animCursor = 0;
    animSpd = spd;
    animLoop = loop;
    animStop = stop;
    applyAnimFrame();
}

void HParticle::applyAnimFrame() {
    if (animLib && !animId.isNull()) showAnimFrame();
}

slib::LibGroup* HParticle::showAnimFrame() {
    slib::LibGroup* grp = animLib->requireGroup(animId);
    rt::Int i = trunc(animCursor);
    rt::Int frame = i >= 0 && i < grp->anim->length() ? grp->anim->get(i) : 0;
    slib::FrameData* fd = grp->frames->get(frame);
    if (!fd) throw rt::Error(u"Unknown group " + animId + u"#" + rt::String::ofInt(frame) + u"!");
    if (batchGroup) {
        // The frame's page, looked up without making a tile: this runs every step.
        g2d::Tile* page = animLib->pages->get(fd->page);
        if (!page) throw rt::Error(u"Unknown page " + rt::String::ofInt(fd->page) + u" of group " + animId);
        if (t->innerTex != page->innerTex) {
            slib::HSpriteBatch* target = batchGroup->getObjectFromTile(page);
            if (target) {
                if (batch) batch->delete_(this);
                target->add(this);
                t->setTexture(page->innerTex);
            }
        }
    }
    animLib->updTile(t, animId, frame);
    t->dx = -trunc(animXr * fd->realWid + fd->realX);
    t->dy = -trunc(animYr * fd->realHei + fd->realY);
    return grp;
}

HParticle* HParticle::setAnimDuration(rt::Float s) {
    if (!animLib) return this;
    slib::LibGroup* grp = animLib->requireGroup(animId);
    animSpd = (1 / s / 30) * grp->frames->length();
    return this;
}

void HParticle::setCenterRatio(rt::Float xr, rt::Float yr) {
    t->dx = -trunc(xr * t->width);
    t->dy = -trunc(yr * t->height);
    animXr = xr;
    animYr = yr;
}

void HParticle::colorize(rt::Int c, rt::Float ratio) {
    r = channel(255 + ((c >> 16) - 255) * ratio);
    g = channel(255 + (((c >> 8) & 0xFF) - 255) * ratio);
    b = channel(255 + ((c & 0xFF) - 255) * ratio);
}

void HParticle::colorAnimS(rt::Int from, rt::Int to, rt::Float seconds) {
    fromColor = from;
    toColor = to;
    dColor = 1 / (fps * seconds);
    rColor = 0;
}

void HParticle::fade(rt::Float target, rt::Float inMul, rt::Float outMul) {
    a = std::min(target, 0.0);
    da = target * 0.1 * inMul;
    fadeOutSpeed = target * 0.1 * outMul;
    maxAlpha = target;
}

void HParticle::setFadeS(rt::Float target, rt::Float inS, rt::Float outS) {
    a = std::min(target, 0.0);
    maxAlpha = target;
    if (inS > 0)
        da = target / (fps * inS);
    else
        a = target;
    fadeOutSpeed = outS > 0 ? target / (fps * outS) : 99;
}

void HParticle::fadeIn(rt::Float target, rt::Float spd) {
    a = std::min(target, 0.0);
    maxAlpha = target;
    da = spd;
}

void HParticle::moveAng(rt::Float ang, rt::Float spd) {
    dx = std::cos(ang) * spd;
    dy = std::sin(ang) * spd;
}

void HParticle::moveTo(rt::Float x, rt::Float y, rt::Float spd) { moveAng(std::atan2(y - this->y, x - this->x), spd); }

void HParticle::moveAwayFrom(rt::Float x, rt::Float y, rt::Float spd) {
    moveTo(x, y, spd);
    dx = -dx;
    dy = -dy;
}

rt::Float HParticle::getMoveAng() const { return std::atan2(dy, dx); }

rt::Float HParticle::getSpeed() const { return std::sqrt(dx * dx + dy * dy); }

void HParticle::set_delayS(rt::Float s) { set_delayF(fps * s); }

void HParticle::set_delayF(rt::Float f) {
    delayF = std::max(0.0, f);
    visible = delayF <= 0 && !killed;
}

void HParticle::set_lifeS(rt::Float s) { set_lifeF(fps * s); }

void HParticle::set_lifeF(rt::Float f) { rLifeF = maxLifeF = std::max(0.0, f); }

void HParticle::set_maxAlpha(rt::Float v) {
    if (a > v) a = v;
    maxAlpha = v;
}

rt::Float HParticle::rnd(rt::Float min, rt::Float max, bool isSigned) {
    rt::Float v = min + (max - min) * rt::Random::float01();
    return isSigned ? v * sign() : v;
}

rt::Int HParticle::irnd(rt::Int min, rt::Int max, bool isSigned) {
    rt::Int v = max < min ? min : min + (rt::Random::int32() & 0x3FFFFFFF) % (max - min + 1);
    return isSigned ? v * sign() : v;
}

rt::Int HParticle::sign() { return (rt::Random::int32() & 1) ? 1 : -1; }

rt::Float HParticle::randFloat(rt::Float max) {
    rt::Int steps = trunc(max * 10000);
    if (steps < 1) return 0;
    return ((rt::Random::int32() & 0x3FFFFFFF) % steps) / 10000.0;
}

rt::Float HParticle::optimPow(rt::Float v, rt::Float p) {
    if (p == 1 || v == 0 || v == 1) return v;
    return std::pow(v, p);
}

}  // namespace libs::gfx
