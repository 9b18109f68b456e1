#include "libs/gfx/ParticlePool.h"

#include "Main.h"
#include "Options.h"
#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/_HParticle/HParticleList.h"
#include "rt/Error.h"
#include "tool/FxTile.h"

namespace libs::gfx {

using _HParticle::HParticleList;
using _HParticle::HParticleNode;

ParticlePool::ParticlePool(g2d::Tile* tile, rt::Int count, rt::Int fps) : size(count) {
    busyList_DontKillEarly = new HParticleList();
    busyList_Killable = new HParticleList();
    freeList = new HParticleList();
    for (rt::Int i = 0; i < count; i++) {
        auto* p = new HParticle(this, tile->clone(), fps);
        p->poolIdx = i;
        freeList->append(p->poolNode);
    }
}

void ParticlePool::dispose() {
    for (HParticleList* list : {busyList_DontKillEarly, busyList_Killable, freeList}) {
        while (!list->isEmpty()) {
            HParticleNode* n = list->first();
            HParticle* p = n->p;
            if (p->batch) p->batch->delete_(p);
            p->bounds = nullptr;
            p->pool = nullptr;
            p->poolNode = nullptr;
            unlink(n);
            size--;
        }
    }
    nalloc = 0;
}

HParticle* ParticlePool::alloc(g2d::SpriteBatch* sb, tool::FxTile* fxTile, rt::Float x, rt::Float y, bool dontKillEarly,
                               tool::FxTile* limiterTile, bool ignoreLimiter, rt::Float gravityFactor) {
    if (!fxTile) throw rt::Error(u"A particle needs an effect tile");
    if (!Main::ME || !Main::ME->options)
        throw rt::Error(u"Particles are allocated before the options exist");
    if (size < 1) throw rt::Error(u"This particle pool has no particles");

    Options* options = Main::ME->options;
    particleLimiterPass = options->particleLimiterPass;
    particleLimiterBlock = options->particleLimiterBlock;
    g2d::Tile* image = fxTile->tile;
    if (limiterTile && particleLimiterBlock >= 1 && fxTile->id >= 0 && !ignoreLimiter) {
        if (particleLimiterPass <= 0) {
            image = limiterTile->tile;
        } else {
            particleLimiterCount++;
            if (!oldAllocId || *oldAllocId != fxTile->id) {
                oldAllocId = fxTile->id;
                particleLimiterCount = 0;
            } else {
                if (particleLimiterPass < particleLimiterCount) image = limiterTile->tile;
                if (particleLimiterCount >= particleLimiterPass + particleLimiterBlock) oldAllocId.reset();
            }
        }
    }

    HParticleNode* n;
    bool recycled = false;
    if (nalloc < size) {
        n = freeList->last();  // the particle freed last
        nalloc++;
    } else {
        n = busyList_Killable->isEmpty() ? busyList_DontKillEarly->first() : busyList_Killable->first();
        recycled = true;
        excessAllocs++;
    }
    HParticle* p = n->p;
    // The particle joins its new list before its old life's onKill runs: an allocation made by
    // that callback then takes another particle instead of this one again.
    unlink(n);
    (dontKillEarly ? busyList_DontKillEarly : busyList_Killable)->append(n);
    if (recycled && p->onKill) {
        rt::Fn<void()> cb = p->onKill;
        p->onKill = nullptr;
        cb();
    }
    p->reset(sb, image, x, y, gravityFactor);
    return p;
}

void ParticlePool::free(HParticle* p) {
    if (size < 1) return;
    HParticleNode* n = p->poolNode;
    // A particle freed twice (killed after killAll, say) would count twice in nalloc and leave
    // the count above the free list's length.
    if (!n || p->pool != this || n->list == freeList) return;
    unlink(n);
    freeList->append(n);
    nalloc--;
}

void ParticlePool::killAll() {
    for (HParticleList* list : {busyList_DontKillEarly, busyList_Killable}) {
        while (!list->isEmpty()) {
            HParticle* p = list->first()->p;
            if (p->onKill) p->onKill();
            p->reset(nullptr, nullptr);
            p->visible = false;
            free(p);
        }
    }
}

void ParticlePool::update(rt::Float tmod, rt::Fn<void(HParticle*)> onEach) {
    HParticleNode* outerNext = walkNext;
    for (HParticleList* list : {busyList_DontKillEarly, busyList_Killable}) {
        for (HParticleNode* n = list->first(); n != list->tail; n = walkNext) {
            walkNext = n->next;
            HParticle* p = n->p;
            p->updatePart(tmod);
            if (onEach && !p->killed) onEach(p);
        }
    }
    walkNext = outerNext;
    excessAllocs = 0;
}

void ParticlePool::unlink(HParticleNode* n) {
    if (n == walkNext) walkNext = n->next;
    HParticleList::unlink(n);
}

}  // namespace libs::gfx
