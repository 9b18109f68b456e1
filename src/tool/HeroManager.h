#pragma once
// The base of the hero's three managers (weapons, active skills, main skills): the owner, the
// frame hooks the hero calls and saving.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace en {
class Hero;
}

namespace tool {

class HeroManager : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    HeroManager() = default;  // blank, as loading makes it
    virtual void init() {}
    virtual void preUpdate() {}
    virtual void fixedUpdate() {}
    virtual void postUpdate() {}
    virtual void dispose() {}
    // The hero's own timer expiries; managers that do not listen ignore them.
    virtual void onOwnerCooldownEnd(rt::String name) {}

    en::Hero* hero = nullptr;

protected:
    HeroManager* construct(en::Hero* h) {
        hero = h;
        return this;
    }
};

}  // namespace tool
