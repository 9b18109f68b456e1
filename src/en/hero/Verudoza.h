#pragma once
// The hero of every level but the second hero's castle: kind "Verudoza". Its look, animations,
// managers and overrides come with its own work; what it sets at creation is here.
#include "en/Hero.h"

namespace en::hero {

class Verudoza : public Hero {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    Verudoza() = default;  // blank, as loading makes it
    // The hero made, then the first half of the hero's init.
    static Verudoza* create(pr::Game* game);

protected:
    Verudoza* construct(pr::Game* game);
};

}  // namespace en::hero
