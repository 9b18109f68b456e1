#pragma once
// A projectile. So far only what hits ask of it: whether a shield stopped it, and whether it
// leaves ammunition stuck in its victims. Its flight comes with the projectiles themselves.
#include "Entity.h"

namespace en {

class Bullet : public Entity {
public:
    Bullet() = default;
    static Bullet* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        return (new Bullet())->construct(level, cx, cy);
    }

    // A shield stopped the bullet.
    virtual void block(bool byShield) { blocked = true; }
    virtual bool hasAmmoToRetrieve() { return false; }
    virtual bool stickAmmoOnVictims() { return false; }

    bool blocked = false;

protected:
    Bullet* construct(pr::Level* level, rt::Int cx, rt::Int cy) {
        Entity::construct(level, cx, cy);
        return this;
    }
};

}  // namespace en
