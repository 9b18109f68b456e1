#pragma once
// The player's character. So far what the entity base needs of it: the class itself, so that
// hits remember the hero that dealt them and saves can refer to it; its controls, weapons,
// skills and fixed step come with the hero's own work.
#include "Entity.h"

namespace en {

class Hero : public Entity {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // Largest distance (cells) of the hero's per-distance proximity counters.
    static constexpr rt::Int MAX_NEARBY_DIST = 20;

    Hero() = default;  // blank, as loading makes it: declared initial values only
    static Hero* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        return static_cast<Hero*>((new Hero())->construct(level, cx, cy));
    }
};

}  // namespace en
