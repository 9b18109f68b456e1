#pragma once
// A fixed stock of particles lent out to effects. Every particle is made by the constructor and
// lives as long as the pool; allocating, freeing and recycling only move the particle's node
// between three intrusive lists, so a frame of effects allocates nothing. When no particle is
// free, an allocation takes over the oldest one in use (those allocated as "don't kill early"
// only when no other is in use).
//
// The particle limiter lightens dense effects by the player's settings: in an unbroken stream
// of allocations of one effect tile, each cycle of pass + block + 1 allocations draws pass + 1
// particles with the real picture and block particles with a cheaper substitute the caller
// offers. The effect's logic is the same either way.
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class SpriteBatch;
class Tile;
}  // namespace g2d
namespace tool {
class FxTile;
}

namespace libs::gfx {

class HParticle;
namespace _HParticle {
class HParticleList;
class HParticleNode;
}  // namespace _HParticle

class ParticlePool : public rt::Object {
public:
    // -- life cycle --
    // count free particles, each drawing its own copy of tile, counting in frames of fps.
    ParticlePool(g2d::Tile* tile, rt::Int count, rt::Int fps);
    // Detaches every particle (out of its batch, no pool); the pool cannot allocate afterwards.
    void dispose();

    // -- lending --
    // A particle reset at (x, y) in batch sb, drawing the tile of fxTile (or the limiter's
    // substitute limiterTile). Reads the limiter settings from the player's options. Throws when
    // fxTile is missing, when the options do not exist yet and when the pool has no particles.
    HParticle* alloc(g2d::SpriteBatch* sb, tool::FxTile* fxTile, rt::Float x, rt::Float y, bool dontKillEarly = false,
                     tool::FxTile* limiterTile = nullptr, bool ignoreLimiter = false, rt::Float gravityFactor = 1);
    // Takes a particle back; reached through HParticle::kill. Nothing for a particle that is free
    // already or belongs elsewhere, and nothing once the pool is disposed.
    void free(HParticle* p);
    // Calls each particle's onKill and frees every particle in use, out of its batch.
    void killAll();
    rt::Int getAllocateds() const { return nalloc; }

    // -- per owner frame --
    // One step of tmod frames for every particle in use, oldest first ("don't kill early" ones
    // before the others); onEach sees every particle still alive after its step.
    void update(rt::Float tmod, rt::Fn<void(HParticle*)> onEach = nullptr);

    rt::Int size = 0;    // particles owned; 0 after dispose
    rt::Int nalloc = 0;  // particles in use
    _HParticle::HParticleList* busyList_DontKillEarly = nullptr;
    _HParticle::HParticleList* busyList_Killable = nullptr;
    _HParticle::HParticleList* freeList = nullptr;
    rt::Int excessAllocs = 0;  // allocations served by recycling since the last update
    std::optional<rt::Int> oldAllocId;  // effect tile of the current limiter run; none: no run
    rt::Int particleLimiterPass = 0;     // copies of the options, refreshed by every alloc
    rt::Int particleLimiterBlock = 0;
    rt::Int particleLimiterCount = 0;    // position in the current limiter run

private:
    // Every node leaves its list through here, so that a walk of update survives callbacks
    // that kill or recycle the particle it goes to next.
    void unlink(_HParticle::HParticleNode* n);

    _HParticle::HParticleNode* walkNext = nullptr;  // the node update steps next
};

}  // namespace libs::gfx
