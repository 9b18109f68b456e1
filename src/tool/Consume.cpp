#include "tool/Consume.h"

#include <cmath>

#include "Assets.h"
#include "g2d/BlendMode.h"
#include "g2d/Graphics.h"
#include "g2d/Object.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Cell.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Point.h"
#include "g2d/col/Voronoi.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "libs/Rand.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "shader/Consume.h"
#include "tool/FxTile.h"
#include "tool/VoronoiExt.h"

namespace tool {

namespace {

constexpr char16_t PART_GROUP[] = u"consumePart";
constexpr rt::Int RELAX_STEPS = 6;

}  // namespace

Consume::Consume(libs::gfx::slib::HSprite* spr, bool useGlow) {
    wid = spr->frameData ? spr->frameData->wid : 0;
    hei = spr->frameData ? spr->frameData->hei : 0;
    map = new g3d::mat::Texture(wid, hei, {g3d::mat::TextureFlags::Target});
    map->set_filter(g3d::mat::Filter::Nearest);

    root = g2d::Object::create(spr->getScene());
    auto* g = g2d::Graphics::create(root);
    g->beginFill(0xFFFFFF);
    g->drawRect(0, 0, wid, hei);
    g->endFill();

    libs::gfx::slib::SpriteLib* lib = Assets::fx;
    if (lib->pages->length() != 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    g2d::Tile* page = (*lib->pages)[0];
    batch = libs::gfx::slib::HSpriteBatch::create(page, root);
    batch->color = new g3d::Vector(1, 1, 1, 1);
    batch->blendMode = g2d::BlendMode::Multiply;
    batch->hasRotationScale = true;
    parts = new libs::gfx::ParticlePool(page, PARTICLES, FPS);
    root->set_visible(false);

    if (auto* old = spr->getShader<shader::Consume>()) spr->removeShader(old);
    auto* s = new shader::Consume(map, useGlow);
    s->priority = SHADER_PRIORITY;
    spr->addShader(s);
}

void Consume::dispose() {
    if (map) map->dispose();
    if (parts) parts->dispose();
    if (root) root->remove();
    map = nullptr;
    root = nullptr;
    parts = nullptr;
}

void Consume::consume(rt::Int count, rt::Float spread, rt::Float total) {
    // A fixed seed: the same sprite is always eaten the same way.
    auto* rnd = new libs::Rand(0);
    rt::Array<g2d::col::Point*>* points = genPoints(wid, hei, count, ConsumeDir::Left, rnd);
    libs::gfx::slib::SpriteLib* lib = Assets::fx;
    rt::Int frames = lib->requireGroup(PART_GROUP)->frames->length();
    rt::Float speed = (frames / 30.0) / (total - spread);
    parts->killAll();
    rt::Int n = points->length();
    auto* first = new FxTile(-1, lib->getTile(PART_GROUP, 0));
    for (rt::Int i = 0; i < n; i++) {
        // The pool holds PARTICLES bites: beyond that an allocation would take over a bite that
        // is already growing, so the surplus points get none.
        if (i >= PARTICLES) break;
        g2d::col::Point* pt = (*points)[i];
        libs::gfx::HParticle* p =
            parts->alloc(batch, first, std::trunc(pt->x), std::trunc(pt->y), false, nullptr, true);
        p->playAnimAndStop(lib, PART_GROUP, speed);
        p->t->dx = -static_cast<rt::Int>(p->t->width * 0.5);
        p->t->dy = -static_cast<rt::Int>(p->t->height * 0.5);
        p->animXr = 0.5;
        p->animYr = 0.5;
        p->set_lifeF(999.0 * p->fps);
        rt::Float delay = static_cast<rt::Float>(i + 1) / n * spread * p->fps;
        p->set_delayF(delay > 0 ? delay : 0);
        p->visible = p->delayF <= 0;
    }
}

void Consume::update(rt::Float tmod) {
    if (!root) return;
    root->set_visible(true);
    parts->update(tmod * 0.5);
    root->drawTo(map);
    root->set_visible(false);
}

rt::Array<g2d::col::Point*>* Consume::genPoints(rt::Int wid, rt::Int hei, rt::Int count, ConsumeDir dir,
                                                libs::Rand* rnd) {
    auto* voronoi = new g2d::col::Voronoi(0.1);
    auto* bounds = new g2d::col::Bounds();
    bounds->xMin = 0;
    bounds->yMin = 0;
    bounds->xMax = wid;
    bounds->yMax = hei;
    rt::Array<g2d::col::Point*>* sites =
        VoronoiExt::genPoints(rnd, 0.1, 0.1 * wid, 0.1 * hei, 0.9 * wid, 0.9 * hei, count, 128);
    g2d::col::Diagram* diagram = voronoi->compute(sites, bounds);
    for (rt::Int i = 0; i < RELAX_STEPS; i++) diagram = VoronoiExt::relax(voronoi, diagram, bounds);
    auto* out = new rt::Array<g2d::col::Point*>();
    for (g2d::col::Cell* c : *diagram->deziz) out->push(VoronoiExt::cellCentroid(c));
    auto cmp = [](rt::Float a, rt::Float b) -> rt::Int { return a < b ? -1 : a > b ? 1 : 0; };
    switch (dir) {
    case ConsumeDir::Left: out->sort([&](g2d::col::Point* a, g2d::col::Point* b) { return cmp(b->x, a->x); }); break;
    case ConsumeDir::Right: out->sort([&](g2d::col::Point* a, g2d::col::Point* b) { return cmp(a->x, b->x); }); break;
    case ConsumeDir::Down: out->sort([&](g2d::col::Point* a, g2d::col::Point* b) { return cmp(a->y, b->y); }); break;
    case ConsumeDir::Up: out->sort([&](g2d::col::Point* a, g2d::col::Point* b) { return cmp(b->y, a->y); }); break;
    }
    return out;
}

}  // namespace tool
