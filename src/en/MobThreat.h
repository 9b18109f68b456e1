#pragma once
// How much a monster wants to fight one opponent: one record per opponent that provoked it, in the
// monster's threat list. A new record starts at score 0 and max 0.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace en {

class MobThreat : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    MobThreat() = default;
    explicit MobThreat(Entity* e) : e(e) {}

    Entity* e = nullptr;
    rt::Float score = 0;  // current threat
    rt::Float max = 0;    // highest score it ever reached
};

}  // namespace en
