#include "tool/EntityLight.h"

#include <cmath>

#include "Const.h"
#include "Entity.h"
#include "en/Hero.h"
#include "g2d/Graphics.h"
#include "g3d/Vector.h"
#include "level/LevelDisp.h"
#include "level/LevelMap.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "light/LightedLayers.h"
#include "light/PointLight.h"
#include "pr/Level.h"
#include "rt/Num.h"
#include "shader/PointLight.h"
#include "tool/FPoint.h"
#include "ui/Console.h"

namespace tool {

const rt::String EntityLight::DEBUG_LIGHTS_FLAGS = u"elights";

namespace {

constexpr rt::Float PI = 3.141592653589793;

rt::Float wrapAngle(rt::Float a) {
    while (a > PI) a -= 2 * PI;
    while (a < -PI) a += 2 * PI;
    return a;
}

// One colour component (0..1) as a byte.
rt::Int byteOf(rt::Float c) {
    c = c < 0 ? 0 : c > 1 ? 1 : c;
    return rt::toInt(c * 255 + 0.499);
}

}  // namespace

EntityLight::EntityLight(pr::Level* level, Entity* e, rt::String conf, std::optional<rt::Int> color) {
    onUpdate = [] {};
    this->level = level;
    this->e = e;
    offX = offY = 0;
    globalAlpha = 1;
    coreAlpha = 1;
    coreColor = 0;
    killed = false;
    invalidateDebug = true;
    l = light::PointLight::create();
    l->visibilityGroup = 2;
    if (!conf.isNull()) {
        setConf(conf);
    } else {
        intensity = 2;
        l->shader->intensity__ = 2;
        if (color) l->setColor(*color);
        if (l->maxRange < 120) l->maxRange = 120;
        l->set_range(120);
        l->depth = 0.2;
        l->shader->decayStart__ = 0.6;
        l->shader->intensity__ = intensity;
    }
    l->setPosition(centreX(), centreY());
    level->scroller->addChildAt(l, Const::DP_ROOM_MAIN_FX);
    level->entityLights->push(this);
    e->registerLight(this);
    l->ignoredByHero = dynamic_cast<en::Hero*>(e) != nullptr;
    lastStable = new FPoint(l->get_x(), l->get_y());
}

void EntityLight::setConf(const rt::String& conf) {
    level->lDisp->applyLightConf(l, conf);
    intensity = l->shader->intensity__;
    l->shader->intensity__ = intensity * globalAlpha;
    invalidateDebug = true;
}

void EntityLight::dispose() {
    removeAdditiveCore();
    if (level) level->entityLights->remove(this);
    if (e) e->unregisterLight(this);
    if (l) l->remove();
    l = nullptr;
    e = nullptr;
    if (debug) debug->remove();
    debug = nullptr;
}

void EntityLight::update(rt::Float tmod) {
    if (!l || !e) return;
    if (e->destroyed || killed) {
        globalAlpha *= 0.97;
        if (globalAlpha <= 0.05) {
            dispose();
            return;
        }
    }
    onUpdate();
    rt::Float tx = centreX() + offX, ty = centreY() + offY;
    rt::Float x = l->get_x(), y = l->get_y();
    rt::Float a0 = std::atan2(ty - y, tx - x);
    rt::Float k = std::abs(e->dx + e->bdx) + (std::abs(e->dy + e->bdy) < 0.5 ? 0.4 : 0.8);
    // Never placed yet, or 100 pixels away or more: no trailing, the light jumps.
    if (x == 0 || (tx - x) * (tx - x) + (ty - y) * (ty - y) >= 10000) {
        x = tx;
        y = ty;
    }
    x += k * (tx - x) * tmod;
    y += k * (ty - y) * tmod;
    // Past the target (a large step): land on it.
    rt::Float a1 = std::atan2(ty - y, tx - x);
    if (std::abs(wrapAngle(wrapAngle(a1) - wrapAngle(a0))) >= 1.57) {
        x = tx;
        y = ty;
    }
    rt::Int lcx = rt::toInt(x / 24), lcy = rt::toInt(y / 24);
    if (isFree(lcx, lcy, true)) {
        lastStable->x = x;
        lastStable->y = y;
    } else if (isFree(rt::toInt(lastStable->x / 24), lcy, false)) {
        x = lastStable->x;
        lastStable->y = y;
    } else if (isFree(lcx, rt::toInt(lastStable->y / 24), false)) {
        y = lastStable->y;
        lastStable->x = x;
    } else {
        x = lastStable->x;
        y = lastStable->y;
    }
    l->setPosition(x, y);
    l->shader->intensity__ = intensity * globalAlpha;
    if (core) {
        core->a = globalAlpha * coreAlpha;
        core->x = l->get_x();
        core->y = l->get_y();
    }
    if (ui::Console::hasFlag(DEBUG_LIGHTS_FLAGS)) {
        if (!debug) {
            debug = g2d::Graphics::create();
            level->scroller->addChildAt(debug, Const::DP_DEBUG);
            invalidateDebug = true;
        }
    } else if (debug) {
        debug->remove();
        debug = nullptr;
    }
    if (debug) {
        if (invalidateDebug) drawDebug();
        debug->setPosition(l->get_x(), l->get_y());
    }
}

void EntityLight::removeAdditiveCore() {
    if (core) core->remove();
    core = nullptr;
}

rt::Float EntityLight::centreX() const {
    return e->spr ? e->spr->get_x() : (e->cx + e->xr) * Entity::GRID;
}

rt::Float EntityLight::centreY() const {
    return (e->spr ? e->spr->get_y() : (e->cy + e->yr) * Entity::GRID) - e->hei * 0.5;
}

bool EntityLight::isFree(rt::Int cx, rt::Int cy, bool withRollZone) const {
    level::LevelMap* map = level->map;
    if (!map) return true;
    if (map->isValid(cx, cy) && (map->getColl(cx, cy) & 1) == 0) return true;
    if (map->isValid(cx, cy) && map->hasSpot(level::LevelMap::SPOT_LADDER, cx, cy)) return true;
    return withRollZone && map->isValid(cx, cy) && (map->getColl(cx, cy) & 0x40) != 0;
}

void EntityLight::drawDebug() {
    invalidateDebug = false;
    g3d::Vector* c = l->color;
    rt::Int col = (byteOf(c->x) << 16) | (byteOf(c->y) << 8) | byteOf(c->z);
    debug->clear();
    debug->lineStyle(1, col, 0.3);
    debug->drawCircle(0, 0, l->range * l->shader->decayStart__);
    debug->lineStyle(2, col, 0.9);
    debug->beginFill(col, globalAlpha * 0.3 + 0.05);
    debug->drawCircle(0, 0, l->range);
    debug->endFill();
    debug->lineStyle(0, 0, 0);
    debug->beginFill(col, 0.8);
    debug->drawCircle(0, 0, 4);
    debug->endFill();
}

}  // namespace tool
