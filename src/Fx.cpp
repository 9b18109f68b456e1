#include "Fx.h"

#include "tool/DebugScrollingGraph.h"

#include <cmath>

#include "Assets.h"
#include "Entity.h"
#include "FxLevel.h"
#include "g2d/BlendMode.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "gcore/Timer.h"
#include "libs/Cooldown.h"
#include "libs/gfx/Emitter.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Color.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "shader/GradientHiLo.h"
#include "shader/RedirectToDisplace.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace {

// The one page of a library that must have a single one.
g2d::Tile* singlePage(libs::gfx::slib::SpriteLib* lib) {
    if (lib->pages->length() != 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    return (*lib->pages)[0];
}

libs::gfx::slib::HSpriteBatch* batchOn(g2d::Tile* page, g2d::Object* layer, g2d::BlendMode blend) {
    auto* b = libs::gfx::slib::HSpriteBatch::create(page, layer);
    b->color = new g3d::Vector(1, 1, 1, 1);
    b->syncOnlyIfVisible = true;
    b->hasRotationScale = true;
    b->blendMode = blend;
    return b;
}

// Distortion maps: filtered, and sent to the lighting pipeline's distortion buffer.
libs::gfx::slib::HSpriteBatch* displaceOn(g2d::Tile* page, g2d::Object* layer) {
    auto* b = batchOn(page, layer, g2d::BlendMode::Alpha);
    b->smooth = true;
    b->addShader(new shader::RedirectToDisplace());
    return b;
}

libs::gfx::SpriteBatchGroup* groupOn(g2d::Object* layer, g2d::BlendMode blend) {
    auto* libs = new rt::Array<libs::gfx::slib::SpriteLib*>();
    libs->push(Assets::fxEnemy);
    auto* g = new libs::gfx::SpriteBatchGroup(libs, layer);
    g->setBlendMode(blend);
    g->setHasRotationScale(true);
    return g;
}

bool isSet(rt::Float v) { return !std::isnan(v); }

// A factor applied once per 1/60 s frame: frame-rate independent damping.
rt::Float perTmod(rt::Float factor, rt::Float tmod) { return std::pow(factor, tmod); }

void detach(g2d::Object* o) {
    if (o && o->parent) o->remove();
}

}  // namespace

Fx* Fx::construct(FxLevel* lvl, g2d::Object* bg, g2d::Object* main, g2d::Object* top) {
    orbAng = 0;
    courtyardSeq = clockTowerSeq = 0;
    cachedTime = -1;
    gravityFactor = 1;
    // Both atlases are checked before the process joins the level, so that a refused atlas
    // leaves no half-made process among the level's children.
    g2d::Tile* fxPage = singlePage(Assets::fx);
    g2d::Tile* displacePage = singlePage(Assets::fxDisplace);
    libs::Process::construct(lvl->process);
    level = lvl;
    emitters = new rt::Array<libs::gfx::Emitter*>();
    pool = new libs::gfx::ParticlePool(fxPage, POOL_SIZE, FPS);
    running = this;
    tool::ParticleProfilerRealTime::runningLevelParticles = [] {
        return running && running->pool ? running->pool->getAllocateds() : rt::Int{0};
    };
    // Creation order is drawing order within each layer.
    bgNormalSb = batchOn(fxPage, bg, g2d::BlendMode::Alpha);
    mobNormalSbGroup = groupOn(main, g2d::BlendMode::Alpha);
    topMobNormalSbGroup = groupOn(top, g2d::BlendMode::Alpha);
    bgAddSb = batchOn(fxPage, bg, g2d::BlendMode::Add);
    midAddSb = batchOn(fxPage, main, g2d::BlendMode::Add);
    mobAddSbGroup = groupOn(main, g2d::BlendMode::Add);
    topNormalSb = batchOn(fxPage, top, g2d::BlendMode::Alpha);
    topAddSb = batchOn(fxPage, top, g2d::BlendMode::Add);
    bgDisplaceSb = displaceOn(displacePage, bg);
    mainDisplaceSb = displaceOn(displacePage, main);
    topDisplaceSb = displaceOn(displacePage, top);
    oldVpX = level->viewportX();
    oldVpY = level->viewportY();
    return this;
}

void Fx::update() {
    if (!waterColor) {
        rt::Dyn biome = level->biomeRow ? level->biomeRow() : rt::Dyn();
        if (!biome.isNull()) {
            rt::Int water = biome.field(u"water").asInt();
            rt::Dyn light = biome.field(u"waterLight");
            waterColor = water;
            waterColorLight = light.isNull() ? libs::misc::Color::brightnessInt(water, 0.25) : light.asInt();
        }
    }
    for (rt::Int i = 0; i < emitters->length();) {
        libs::gfx::Emitter* e = (*emitters)[i];
        e->update(tmod);
        if (e->destroyed)
            emitters->removeAt(i);
        else
            i++;
    }
    pool->update(tmod * 0.5);
    oldVpX = level->viewportX();
    oldVpY = level->viewportY();
    invalidateCachedValues();
}

void Fx::onDispose() {
    if (running == this) running = nullptr;
    if (emitters)
        for (libs::gfx::Emitter* e : *emitters) e->dispose();
    emitters = nullptr;
    pool->dispose();
    for (g2d::Object* b : {static_cast<g2d::Object*>(bgAddSb), static_cast<g2d::Object*>(bgNormalSb),
                           static_cast<g2d::Object*>(midAddSb), static_cast<g2d::Object*>(topAddSb),
                           static_cast<g2d::Object*>(topNormalSb), static_cast<g2d::Object*>(bgDisplaceSb),
                           static_cast<g2d::Object*>(mainDisplaceSb), static_cast<g2d::Object*>(topDisplaceSb)})
        detach(b);
}

rt::Float Fx::secToFrames(rt::Float s) { return s * gcore::Timer::wantedFPS * 0.5; }

rt::Float Fx::framesToSec(rt::Float f) { return f / gcore::Timer::wantedFPS * 2; }

void Fx::invalidateCachedValues() {
    viewportDiffX = level->viewportX() - oldVpX;
    viewportDiffY = level->viewportY() - oldVpY;
}

void Fx::killEmitters(const rt::String& id) {
    if (destroyed || !emitters) return;
    for (rt::Int i = 0; i < emitters->length();) {
        if ((*emitters)[i]->id == id)
            emitters->removeAt(i);
        else
            i++;
    }
}

void Fx::killAll() { pool->killAll(); }

libs::gfx::HParticle* Fx::alloc(libs::gfx::slib::HSpriteBatch* batch, tool::FxTile* tile, rt::Float x, rt::Float y,
                                bool keep, bool ignoreLimiter) {
    return pool->alloc(batch, tile, x, y, keep, emptyTile(), ignoreLimiter, gravityFactor);
}

tool::FxTile* Fx::emptyTile() { return Assets::fxTile ? pick(Assets::fxTile->_empty) : nullptr; }

libs::gfx::HParticle* Fx::allocBg(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return alloc(bgAddSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocBgNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return alloc(bgNormalSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocMid(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return alloc(midAddSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return alloc(topAddSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocTopNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep,
                                         bool ignoreLimiter) {
    return alloc(topNormalSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocDisplaceBg(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep,
                                          bool ignoreLimiter) {
    return alloc(bgDisplaceSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocDisplaceMain(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep,
                                            bool ignoreLimiter) {
    return alloc(mainDisplaceSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocDisplaceTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep,
                                           bool ignoreLimiter) {
    return alloc(topDisplaceSb, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocMobNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep,
                                         bool ignoreLimiter) {
    return allocMultiBatch(mobNormalSbGroup, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocMobTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return allocMultiBatch(topMobNormalSbGroup, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocMobAdd(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep, bool ignoreLimiter) {
    return allocMultiBatch(mobAddSbGroup, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::HParticle* Fx::allocMultiBatch(libs::gfx::SpriteBatchGroup* group, tool::FxTile* tile, rt::Float x,
                                          rt::Float y, bool keep, bool ignoreLimiter) {
    if (!tile) throw rt::Error(u"A particle needs an effect tile");
    libs::gfx::slib::HSpriteBatch* batch = group->getObjectFromTile(tile->tile);
    libs::gfx::HParticle* p = alloc(batch, tile, x, y, keep, ignoreLimiter);
    p->setBatchGroup(group);
    return p;
}

libs::gfx::HParticle* Fx::allocExternal(libs::gfx::slib::HSpriteBatch* batch, tool::FxTile* tile, rt::Float x,
                                        rt::Float y, bool keep, bool ignoreLimiter) {
    return alloc(batch, tile, x, y, keep, ignoreLimiter);
}

libs::gfx::slib::HSpriteBatch* Fx::createExternalBatch() {
    return batchOn(singlePage(Assets::fx), nullptr, g2d::BlendMode::Alpha);
}

libs::gfx::HParticle* Fx::allocDisk(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour, bool top) {
    tool::FxTile* t = pick(Assets::fxTile->_fxDisk);
    libs::gfx::HParticle* p = top ? allocTop(t, x, y) : allocBg(t, x, y);
    p->colorize(colour);
    p->setScale(2 * radius / t->tile->width);
    p->set_lifeS(0.03);
    return p;
}

libs::gfx::HParticle* Fx::allocRadius(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour, bool top) {
    bool small = radius <= HALO_WIDTH;
    tool::FxTile* t = pick(small ? Assets::fxTile->_fxHalo : Assets::fxTile->_fxLargeHalo);
    libs::gfx::HParticle* p = top ? allocTop(t, x, y) : allocBg(t, x, y);
    p->colorize(colour);
    p->setScale(2 * radius / (small ? HALO_WIDTH : LARGE_HALO_WIDTH));
    p->set_lifeS(0.03);
    return p;
}

void Fx::radiusCase(rt::Float x, rt::Float y, rt::Float r, rt::Int colour, bool inward) {
    libs::gfx::HParticle* p = allocRadius(x, y, r * GRID, colour, false);
    p->a = 0.5;
    if (inward) {
        p->setScale(p->scaleX + 0.45);
        p->ds = -0.1;
    } else {
        p->setScale(p->scaleX - 0.4);
        p->ds = 0.1;
    }
    p->dsFrict = 0.8;
    p->set_lifeS(0.03);
    p = allocRadius(x, y, r * GRID, colour, false);
    p->a = libs::gfx::HParticle::rnd(0.85, 1);
    p->set_delayS(0.05);
    p->set_lifeS(0.03);
}

void Fx::radiusATSwitch(rt::Float x, rt::Float y, rt::Int colour) {
    libs::gfx::HParticle* p = allocRadius(x, y, 0, colour, false);
    p->setScale(0.45);
    p->a = 1;
    p->ds = 0.1;
    p->dsFrict = 0.9;
    p->set_lifeS(0.5);
}

tool::FxTile* Fx::getTile(const rt::String& group, rt::Float pivotX, rt::Float pivotY) {
    return new tool::FxTile(-1, Assets::fx->getTileRandom(group, pivotX, pivotY));
}

tool::FxTile* Fx::getDisplaceTile(const rt::String& group) {
    return new tool::FxTile(-1, Assets::fxDisplace->getTileRandom(group));
}

tool::FxTile* Fx::getEnemyTile(const rt::String& group) {
    return new tool::FxTile(-1, Assets::fxEnemy->getTileRandom(group));
}

tool::FxTile* Fx::makeFxTile(g2d::Tile* tile, rt::Int id) { return new tool::FxTile(id, tile); }

tool::FxTile* Fx::getFxTileFromTier(const rt::String& tier) {
    if (tier.isNull()) return nullptr;
    if (tier == u"Brutality") return pick(Assets::fxTile->_fxBrutality);
    if (tier == u"Survival") return pick(Assets::fxTile->_fxSurvival);
    if (tier == u"Tactic") return pick(Assets::fxTile->_fxFinesse);
    return nullptr;
}

tool::FxTile* Fx::pick(rt::Array<tool::FxTile*>* list) {
    return (*list)[(rt::Random::int32() & 0x3FFFFFFF) % list->length()];
}

// -- particle behaviours --

rt::Fn<void(libs::gfx::HParticle*)> Fx::behave(Behaviour behaviour) {
    for (rt::Int i = 0; i < BEHAVIOURS; i++) {
        if (behaviourKeys[i] == behaviour) return behaviourFns[i];
        if (!behaviourKeys[i]) {
            behaviourKeys[i] = behaviour;
            behaviourFns[i] = [this, behaviour](libs::gfx::HParticle* p) { (this->*behaviour)(p); };
            return behaviourFns[i];
        }
    }
    return [this, behaviour](libs::gfx::HParticle* p) { (this->*behaviour)(p); };
}

template <class T>
T* Fx::followed(libs::gfx::HParticle* p) {
    auto* o = dynamic_cast<T*>(p->userData.asObject());
    if (!o) rt::throwNull();
    return o;
}
template Entity* Fx::followed<Entity>(libs::gfx::HParticle* p);

Entity* Fx::liveEntity(libs::gfx::HParticle* p) {
    Entity* e = followed<Entity>(p);
    if (!e->destroyed) return e;
    p->kill();
    return nullptr;
}

std::optional<rt::Int> Fx::cellOf(rt::Float px) {
    if (std::isnan(px)) return std::nullopt;
    return rt::toInt(px / GRID);  // saturates far off the map, where it stays outside
}

bool Fx::nextCellSolid(libs::gfx::HParticle* p) {
    std::optional<rt::Int> cx = cellOf(p->x + p->dx * tmod);
    std::optional<rt::Int> cy = cellOf(p->y + p->dy * tmod);
    if (!cx || !cy) return true;
    if (*cx < 0 || *cy < 0 || *cx >= level->mapWid() || *cy >= level->mapHei()) return true;
    return (level->collisionAt(*cx, *cy) & 1) != 0;
}

rt::Int Fx::bounceKey(libs::gfx::HParticle* p) { return 0x2000000 | (p->poolIdx & 0x3FFFFF); }

void Fx::_parallax(libs::gfx::HParticle* p) {
    if (cachedTime != ftime) {
        invalidateCachedValues();
        cachedTime = ftime;
    }
    p->x += viewportDiffX * -0.6 * p->data0;
    p->y += viewportDiffY * -0.6 * p->data0;
}

void Fx::_parallaxX(libs::gfx::HParticle* p) {
    if (cachedTime != ftime) {
        invalidateCachedValues();
        cachedTime = ftime;
    }
    p->x += viewportDiffX * -0.6 * p->data0;
}

void Fx::_physicsFlatten(libs::gfx::HParticle* p) {
    if (!isSet(p->data1)) p->data1 = libs::gfx::HParticle::rnd(0.3, 0.5);
    if (!nextCellSolid(p)) {
        if (isSet(p->data0)) {
            p->data0 = std::nan("");
            p->scaleX *= 1 - p->data1;
            p->scaleY *= 1 + p->data1;
            p->gy = libs::gfx::HParticle::rnd(0.3, 0.5);
        }
        return;
    }
    p->dx *= perTmod(0.95, tmod);
    p->dy *= 0.1;
    p->gy *= 0.8;
    if (!isSet(p->data0)) {
        p->data0 = 1;
        p->rotation = 0;
        p->dr = 0;
        p->scaleX *= 1 + p->data1;
        p->scaleY *= 1 - p->data1;
        p->ds = 0;
        p->dsX = libs::gfx::HParticle::rnd(0.06, 0.1);
        p->dsFrict = libs::gfx::HParticle::rnd(0.96, 0.97);
        p->scaleYMul = libs::gfx::HParticle::rnd(0.96, 0.97);
    }
}

void Fx::bounce(libs::gfx::HParticle* p) {
    rt::Float before = p->data1;
    p->data1 -= 1;
    if (before > 0) return;  // the first updates never collide
    if (cd->has(bounceKey(p))) return;
    if (!nextCellSolid(p)) return;
    cd->setS(bounceKey(p), libs::gfx::HParticle::rnd(0.1, 0.2));
    p->dr *= 0.75;
    p->dx *= 0.5;
    p->dy = -std::fabs(p->dy) * 0.6;
    p->data0 -= 1;
    if (p->data0 <= 0) {
        p->dy *= 0.1;
        p->gy *= 0.9;
        p->rotation = 0;
    }
}

void Fx::_physics(libs::gfx::HParticle* p) {
    if (!isSet(p->data0)) p->data0 = 3 + libs::gfx::HParticle::irnd(0, 3);
    if (!isSet(p->data1)) p->data1 = 10;
    if (p->data0 <= 0) return;
    bounce(p);
}

void Fx::_physicsHard(libs::gfx::HParticle* p) {
    if (!isSet(p->data0)) p->data0 = 1 + libs::gfx::HParticle::irnd(0, 1);
    if (!isSet(p->data1)) p->data1 = 10;
    if (p->data0 > 0) {
        bounce(p);
        return;
    }
    if (!nextCellSolid(p)) return;
    p->dr *= perTmod(0.66, tmod);
    p->dx *= perTmod(0.8, tmod);
    p->frictX = 0.7;
    if (!isSet(p->data2) || p->data2 == 0) {
        p->dy *= perTmod(0.9, tmod);
        p->gy *= perTmod(0.9, tmod);
    } else {
        p->dy *= perTmod(0.4, tmod);
        p->gy *= perTmod(0.2, tmod);
    }
}

void Fx::_physicsStops(libs::gfx::HParticle* p) {
    if (!nextCellSolid(p)) return;
    p->dr *= perTmod(0.66, tmod);
    p->dx *= perTmod(0.8, tmod);
    p->frictX = 0.7;
    p->dy *= perTmod(0.4, tmod);
    p->gy *= perTmod(0.2, tmod);
}

void Fx::_physicsOnce(libs::gfx::HParticle* p) {
    rt::Float dx = p->dx;
    if (nextCellSolid(p)) p->data0 = 1;
    if (p->data0 != 1) return;
    p->dr *= 0.75;
    p->dx = dx * perTmod(0.8, tmod);
    p->gx *= perTmod(0.8, tmod);
    p->gy = 0;
    p->dy = 0;
}

void Fx::_trackEmitter(libs::gfx::HParticle* p) {
    auto* e = followed<libs::gfx::Emitter>(p);
    if (e->destroyed) {
        p->kill();
        return;
    }
    if (isSet(p->data0)) {
        p->x += e->x - p->data0;
        p->y += e->y - p->data1;
    }
    p->data0 = e->x;
    p->data1 = e->y;
}

void Fx::_trackEntity(libs::gfx::HParticle* p) {
    Entity* e = liveEntity(p);
    if (!e) return;
    if (e->spr)
        trackPoint(p, e->spr->get_x(), e->spr->get_y());
    else
        trackPoint(p, (e->cx + e->xr) * GRID, (e->cy + e->yr) * GRID);
}

void Fx::_trackEntitySpriteTop(libs::gfx::HParticle* p) {
    Entity* e = liveEntity(p);
    if (!e) return;
    if (e->spr) {
        e->spr->prepareTile();
        trackPoint(p, e->spr->get_x(), e->spr->get_y() - e->spr->rawTile->height);
    } else {
        trackPoint(p, (e->cx + e->xr) * GRID, (e->cy + e->yr) * GRID - e->hei);
    }
}

void Fx::trackPoint(libs::gfx::HParticle* p, rt::Float refX, rt::Float refY) {
    if (!isSet(p->data0)) p->data0 = 1;
    if (!isSet(p->data1)) p->data1 = 0;
    if (!isSet(p->data2)) p->data2 = 0;
    if (isSet(p->data3)) {
        p->x += (refX + p->data1 - p->data3) * p->data0;
        p->y += (refY + p->data2 - p->data4) * p->data0;
    }
    p->data3 = refX;
    p->data4 = refY;
}

void Fx::_trackEntityHead(libs::gfx::HParticle* p) {
    Entity* e = liveEntity(p);
    if (!e) return;
    if (!isSet(p->data0)) p->data0 = 1;
    rt::Float hx = e->get_headX(), hy = e->get_headY();
    if (isSet(p->data1)) {
        p->x += (hx - p->data1) * p->data0;
        p->y += (hy - p->data2) * p->data0;
    }
    p->data1 = hx;
    p->data2 = hy;
}

void Fx::_attractByEntity(libs::gfx::HParticle* p) {
    Entity* e = liveEntity(p);
    if (!e) return;
    rt::Float vx = (e->cx + e->xr) * GRID - p->x;
    rt::Float vy = (e->cy + e->yr) * GRID - e->hei * 0.5 - p->y;
    if ((vx * vx + vy * vy) / GRID < 12) p->kill();
    // 15 px over the remaining life in seconds: it arrives about when it ends.
    rt::Float speed = p->rLifeF > 0 ? std::min(15 / (p->rLifeF / p->fps), 300.0) : 300.0;
    rt::Float a = std::atan2(vy, vx);
    p->dx = speed * std::cos(a);
    p->dy = speed * std::sin(a);
}

void Fx::_trackHead(libs::gfx::HParticle* p) {
    // A disposed entity's head is no longer kept up: the particle ends with it.
    Entity* e = liveEntity(p);
    if (!e) return;
    p->x = e->get_headX() + p->data0;
    p->y = e->get_headY() + p->data1;
}

void Fx::attachToEntity(libs::gfx::HParticle* p, Entity* e, rt::Float driftX, rt::Float driftY) {
    if (!e) rt::throwNull();
    p->data1 = driftX;
    p->data2 = driftY;
    p->userData = e;
    p->onUpdate = behave(&Fx::_trackEntity);
}

void Fx::_lightningFlicker(libs::gfx::HParticle* p) {
    if (!isSet(p->data0)) {
        p->data0 = 1;
        p->data1 = p->scaleY;
    }
    p->scaleY = p->data0 * (p->data1 + 0.1 * rt::Random::float01());
    p->data0 = -p->data0;
}

void Fx::_followMoveAng(libs::gfx::HParticle* p) { p->rotation = std::atan2(p->dy, p->dx); }

void Fx::_scaleXRotation(libs::gfx::HParticle* p) { p->scaleX = p->data0 * std::cos(ftime * p->data1 + p->data2); }

void Fx::_linkBmp(libs::gfx::HParticle* p) {
    auto* b = static_cast<g2d::Bitmap*>(p->userData.asObject());
    b->setPosition(p->x, p->y);
    b->alpha = p->a;
    b->set_scaleX(p->scaleX);
    b->set_scaleY(p->scaleY);
}

// -- effect animations --

libs::gfx::HParticle* Fx::playAnim(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, rt::Float scale,
                                   rt::Float speed, bool additive, bool loop) {
    tool::FxTile* t = getTile(id);
    libs::gfx::HParticle* p = additive ? allocMid(t, x, y) : allocBgNormal(t, x, y);
    p->scaleX = scale * dir;
    p->scaleY = scale;
    if (loop)
        p->playAnimLoop(Assets::fx, id, speed);
    else
        p->playAnimAndKill(Assets::fx, id, speed);
    return p;
}

libs::gfx::HParticle* Fx::playEnmAnim(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, rt::Float scale,
                                      rt::Float speed, bool additive, rt::Float alpha) {
    tool::FxTile* t = getEnemyTile(id);
    libs::gfx::HParticle* p = additive ? allocMobAdd(t, x, y) : allocMobNormal(t, x, y);
    p->scaleX = scale * dir;
    p->scaleY = scale;
    p->playAnimAndKill(Assets::fxEnemy, id, speed);
    p->set_lifeS(3);
    p->a = alpha;
    return p;
}

libs::gfx::HParticle* Fx::playEnmAnimTop(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir,
                                         rt::Float scale, rt::Float speed, bool stop, bool loop) {
    libs::gfx::HParticle* p = allocMultiBatch(topMobNormalSbGroup, getEnemyTile(id), x, y);
    p->scaleX = scale * dir;
    p->scaleY = scale;
    if (loop)
        p->playAnimLoop(Assets::fxEnemy, id, speed);
    else if (stop)
        p->playAnimAndStop(Assets::fxEnemy, id, speed);
    else
        p->playAnimAndKill(Assets::fxEnemy, id, speed);
    p->set_lifeS(3);
    return p;
}

libs::gfx::HParticle* Fx::playMamaAnim(libs::gfx::slib::HSpriteBatch* batch, const rt::String& id, rt::Float x,
                                       rt::Float y, rt::Int dir, rt::Float scale, rt::Float speed) {
    libs::gfx::slib::SpriteLib* lib = Assets::tryGetAtlas(DynamicLoadAtlas::MamaTick);
    if (!lib) return nullptr;
    libs::gfx::HParticle* p = allocExternal(batch, makeFxTile(lib->getTileRandom(id)), x, y);
    p->scaleX = scale * dir;
    p->scaleY = scale;
    p->playAnimAndKill(lib, id, speed);
    p->set_lifeS(3);
    return p;
}

libs::gfx::HParticle* Fx::playExternal(libs::gfx::slib::SpriteLib* lib, libs::gfx::slib::HSpriteBatch* batch,
                                       const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, bool loop,
                                       rt::Float loopLifeF, rt::Float scale, rt::Float speed) {
    libs::gfx::HParticle* p = allocExternal(batch, makeFxTile(lib->getTileRandom(id)), x, y);
    p->scaleX = scale * dir;
    p->scaleY = scale;
    if (loop) {
        p->playAnimLoop(lib, id, speed);
        p->set_lifeF(loopLifeF);
    } else {
        p->playAnimAndKill(lib, id, speed);
    }
    return p;
}

libs::gfx::HParticle* Fx::playDynamicAtlasAnim(libs::gfx::slib::HSpriteBatch* batch, DynamicLoadAtlas atlas,
                                               const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, bool loop,
                                               rt::Float loopLifeF, rt::Float scale, rt::Float speed) {
    libs::gfx::slib::SpriteLib* lib = Assets::tryGetAtlas(atlas);
    if (!lib) return nullptr;
    return playExternal(lib, batch, id, x, y, dir, loop, loopLifeF, scale, speed);
}

libs::gfx::HParticle* Fx::playRiradAnim(libs::gfx::slib::HSpriteBatch* batch, const rt::String& id, rt::Float x,
                                        rt::Float y, rt::Int dir, bool loop, rt::Float loopLifeF, rt::Float scale,
                                        rt::Float speed) {
    return playDynamicAtlasAnim(batch, DynamicLoadAtlas::Rirad, id, x, y, dir, loop, loopLifeF, scale, speed);
}

libs::gfx::HParticle* Fx::playMobAttackAnim(rt::Float footX, rt::Float footY, rt::Float sprScaleX,
                                            rt::Float sprScaleY, rt::Int dir, const rt::String& id, rt::Int color,
                                            rt::Float scale) {
    libs::gfx::HParticle* p = allocMultiBatch(mobNormalSbGroup, getEnemyTile(id), footX, footY);
    p->r = ((color >> 16) & 0xFF) / 255.0;
    p->g = ((color >> 8) & 0xFF) / 255.0;
    p->b = (color & 0xFF) / 255.0;
    rt::Float s = (sprScaleX + sprScaleY) / 2;
    p->scaleX = scale * s * dir;
    p->scaleY = s * scale;
    p->playAnimAndKill(Assets::fxEnemy, id, 1);
    return p;
}

libs::gfx::slib::HSprite* Fx::animSprite(libs::gfx::slib::SpriteLib* lib, libs::gfx::slib::HSprite* owner,
                                         const rt::String& id, rt::Int plays) {
    auto* s = libs::gfx::slib::HSprite::create(lib, id, 0);
    if (owner) owner->addChild(s);
    s->pivot->setCenterRatio(0, 0);
    s->get_anim()->play(id, plays)->killAfterPlay();
    return s;
}

void Fx::setPlayedSpeed(libs::gfx::slib::HSprite* s, rt::Float speed) {
    s->get_anim()->setSpeed(speed);  // nothing once the manager ended or has nothing queued
}

void Fx::tint(libs::gfx::slib::HSprite* s, std::optional<rt::Int> inner, std::optional<rt::Int> outer) {
    if (!inner) return;
    s->addShader(new shader::GradientHiLo(outer.value_or(*inner), *inner, 1));
}

libs::gfx::slib::HSprite* Fx::playWeaponAnim(libs::gfx::slib::HSprite* owner, const rt::Dyn& row,
                                             const rt::String& id, std::optional<rt::Int> inner,
                                             std::optional<rt::Int> outer, rt::Float speedMultiplier) {
    rt::String group = id.isNull() ? row.field(u"fxId").asString() : id;
    libs::gfx::slib::HSprite* s = animSprite(Assets::fxWeapon, owner, group, 1);
    rt::Dyn props = row.field(u"fxProps");
    rt::Dyn offset = props.field(u"fxOffset");
    if (!offset.isNull()) {
        rt::DynArray* o = offset.asArray();
        s->set_x(s->get_x() + (*o)[0].asFloat());
        s->set_y(s->get_y() + (*o)[1].asFloat());
    }
    rt::Dyn animSpd = row.field(u"animSpd");
    rt::Float a = animSpd.isNull() ? 1 : std::fabs(animSpd.asFloat());
    setPlayedSpeed(s, a * 0.5 * speedMultiplier);
    s->pivot->setCenterRatio(0.5, 0.5);
    rt::Dyn scale = props.field(u"fxScale");
    if (!scale.isNull()) {
        rt::DynArray* k = scale.asArray();
        s->set_scaleX((*k)[0].asFloat());
        s->set_scaleY((*k)[1].asFloat());
    }
    if (!inner) {
        rt::Dyn v = props.field(u"fxInnerColor");
        if (!v.isNull()) inner = v.asInt();
    }
    if (inner && !outer) {
        rt::Dyn v = props.field(u"fxOuterColor");
        if (!v.isNull()) outer = v.asInt();
    }
    tint(s, inner, outer);
    return s;
}

libs::gfx::slib::HSprite* Fx::playWeaponFx(libs::gfx::slib::HSprite* owner, const rt::String& id, rt::Float speed,
                                           rt::Array<rt::Int>* offset, std::optional<rt::Int> inner,
                                           std::optional<rt::Int> outer) {
    libs::gfx::slib::HSprite* s = animSprite(Assets::fxWeapon, owner, id, 1);
    if (offset) {
        s->set_x(s->get_x() + (offset->length() > 0 ? (*offset)[0] : 0));
        s->set_y(s->get_y() + (offset->length() > 1 ? (*offset)[1] : 0));
    }
    if (speed < 0) s->get_anim()->reverse();
    setPlayedSpeed(s, std::fabs(speed) * 0.5);
    s->pivot->setCenterRatio(0.5, 0.5);
    tint(s, inner, outer);
    return s;
}

libs::gfx::slib::HSprite* Fx::playTimeKeeperAttack(libs::gfx::slib::HSprite* owner, const rt::String& id,
                                                   rt::Int plays, std::optional<rt::Int> inner,
                                                   std::optional<rt::Int> outer) {
    libs::gfx::slib::HSprite* s = animSprite(Assets::fxEnemy, owner, id, plays);
    s->pivot->setCenterRatio(0.5, 0.5);
    setPlayedSpeed(s, 0.5);
    tint(s, inner, outer);
    return s;
}
